// Everything the renderer draws in one frame, as plain values: cameras, lights, meshes, lines,
// particles, world texts, sprites, decals and the 2D overlay. The scene code fills one each frame;
// the renderer reads it and keeps nothing. It needs no window or GL, so headless code may fill it.
//
// Reuse one FrameDescription across frames and call clear() at the start of each: the vectors
// keep their capacity, so a steady scene allocates nothing. Strings (texts) and line points live
// in shared buffers of the frame and are referenced by range; add them through addText/addLine.
//
// Conventions: world is left-handed, Y up, Z forward; angles in degrees; colours are RGBA as
// displayed (no gamma conversion); screen and overlay positions are pixels from the bottom-left.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace rf {

// A texture the renderer knows by name (Renderer::texture). Ids stay valid for the renderer's
// life; index 0 means "no texture".
struct TextureId {
    uint32_t index = 0;
    constexpr bool valid() const { return index != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

// A range of bytes in FrameDescription::text.
struct TextRange {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// Layers are 0..31 (platform/core/layers.h); a camera draws an item when the item's layer bit is
// in its culling mask. A layer outside 0..31 is in no mask.
inline constexpr bool maskHasLayer(uint32_t mask, uint32_t layer) {
    return layer < 32 && ((mask >> layer) & 1u) != 0;
}

// A rectangle in normalised viewport units: 0..1 of the window, from the bottom-left.
struct ViewportRect {
    float x = 0, y = 0;
    float width = 1, height = 1;
};

// What a camera clears before drawing.
enum class CameraClear : uint8_t {
    Skybox,      // colour from the sky gradient of the environment, and depth
    SolidColor,  // the camera's background colour, and depth
    DepthOnly,   // depth only: draws over the cameras before it (a gun camera over the world)
    Nothing,     // draws over whatever is there, depth included
};

// One view of the world.
struct CameraView {
    Vec3 position;               // world position
    Quat rotation;               // the camera looks along rotation * +Z, up rotation * +Y
    float fieldOfView = 60;      // vertical angle in degrees, 1..179
    float nearPlane = 0.3f;      // distance in world units, > 0
    float farPlane = 1000;       // distance in world units, > nearPlane
    bool orthographic = false;   // parallel projection instead of perspective
    float orthographicSize = 5;  // half the view height in world units when orthographic, > 0
    ViewportRect viewport;       // where on the window it draws
    float depth = 0;             // cameras draw in increasing depth; equal depths keep order
    CameraClear clear = CameraClear::Skybox;
    Color background = {0.19f, 0.3f, 0.47f, 1};  // SolidColor clear colour
    uint32_t cullingMask = kAllLayers;           // layer bits this camera draws
    // > 0: viewports narrower than this aspect widen the vertical angle to keep the width seen
    // at this aspect (see verticalFieldOfView).
    float keepWidthOfAspect = 0;
};

// A light shining everywhere from one direction (the sun).
struct DirectionalLight {
    Vec3 direction = {0.3f, -1, 0.5f};  // the way the light travels, world; need not be unit
    Color color = Color::white();
    float intensity = 1;  // multiplies colour, >= 0
};

// A light from a point that fades to nothing at its range.
struct PointLight {
    Vec3 position;
    float range = 10;  // world units, > 0
    Color color = Color::white();
    float intensity = 1;  // multiplies colour, >= 0
};

// Light and air shared by every camera.
struct Environment {
    Color ambient = {0.4f, 0.42f, 0.48f, 1};  // added to every lit surface
    Color skyTop = {0.22f, 0.42f, 0.72f, 1};  // Skybox clear: straight up
    Color skyHorizon = {0.72f, 0.8f, 0.88f, 1};
    Color skyGround = {0.36f, 0.36f, 0.38f, 1};  // Skybox clear: straight down
    bool fog = false;                            // linear distance fog on world geometry
    Color fogColor = {0.72f, 0.8f, 0.88f, 1};
    float fogStart = 20;  // distance from the camera where fog begins, world units, >= 0
    float fogEnd = 120;   // distance where fog is complete, > fogStart
};

// Built-in meshes. Sizes are the local ones before the model matrix.
enum class MeshKind : uint8_t {
    Cube,      // 1 x 1 x 1, centred
    Sphere,    // diameter 1, centred
    Capsule,   // height 2 along Y, radius 0.5, centred
    Cylinder,  // height 2 along Y, radius 0.5, centred
    Plane,     // 10 x 10 on XZ facing +Y, 10 x 10 cells, centred
    Quad,      // 1 x 1 on XY facing -Z (towards a camera looking along +Z), centred
};
inline constexpr int kMeshKindCount = 6;

// The flat-shaded material of a mesh. Each item carries its own copy, so changing one object's
// material never changes another's.
struct Material {
    Color baseColor = Color::white();   // lit colour; alpha < 1 draws blended after opaque meshes
    Color emission = Color::black();    // added unlit (rgb; scale it by any emission factor first)
    Color flashColor = Color::white();  // what `flash` blends towards (damage flash, dissolve)
    float flash = 0;                    // 0..1: 0 = material as is, 1 = flashColor only
    TextureId texture;                  // multiplies baseColor; none = plain colour
};

// One mesh to draw.
struct MeshItem {
    MeshKind mesh = MeshKind::Cube;
    Mat4 model;          // local to world; negative scale mirrors the mesh and is drawn correctly
    uint32_t layer = 0;  // 0..31
    Material material;
};

// A polyline drawn as a ribbon that faces the camera: a line or a trail.
struct LineItem {
    uint32_t firstPoint = 0;  // range in FrameDescription::linePoints (set by addLine)
    uint32_t pointCount = 0;  // >= 2 to draw anything
    float startWidth = 0.1f;  // world units at the first point, >= 0
    float endWidth = 0.1f;    // at the last point; widths blend by distance along the line
    Color startColor = Color::white();  // colours blend the same way, alpha included
    Color endColor = Color::white();
    uint32_t layer = 0;
};

// One particle: a round soft billboard facing the camera.
struct ParticleItem {
    Vec3 position;
    float size = 0.1f;  // diameter in world units, >= 0
    Color color = Color::white();
    float rotation = 0;  // degrees about the view axis
    uint32_t layer = 0;
};

enum class FontStyle : uint8_t { Regular, Bold };
enum class TextAlignX : uint8_t { Left, Center, Right };
enum class TextAlignY : uint8_t { Top, Middle, Bottom };

// A text in the world on the local XY plane, read by a camera looking along the local +Z.
struct WorldTextItem {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();  // negative x mirrors it (readable from behind)
    float lineHeight = 1;      // height of one line in world units before scale, > 0
    Color color = Color::white();
    FontStyle style = FontStyle::Regular;
    TextAlignX alignX = TextAlignX::Center;  // where `position` sits on the text block
    TextAlignY alignY = TextAlignY::Middle;
    TextRange text;  // set by addText
    uint32_t layer = 0;
};

// A textured 1 x 1 quad on the local XY plane, facing -Z: a sprite or a decal.
struct TexturedQuadItem {
    Mat4 model;                    // size, pose and mirroring of the quad
    TextureId texture;             // none = plain colour
    Color color = Color::white();  // multiplies the texture, alpha included
    uint32_t layer = 0;
};

enum class OverlayKind : uint8_t { Rect, Text };

// How a rectangle is partly filled.
enum class FillMethod : uint8_t {
    None,        // whole rectangle
    Horizontal,  // from the left edge, fillAmount of the width
    Vertical,    // from the bottom edge, fillAmount of the height
    Radial,      // clockwise from the top, fillAmount of the full turn
};

// One element of the 2D overlay, drawn in the order given, over every camera.
struct OverlayItem {
    OverlayKind kind = OverlayKind::Rect;
    float x = 0, y = 0;           // bottom-left corner, pixels
    float width = 0, height = 0;  // pixels, >= 0
    Color color = Color::white();
    // Rect
    TextureId texture;  // none = plain colour
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1
    // Text, laid out inside the rectangle
    TextRange text;       // set by addText
    float fontSize = 14;  // em size in pixels, > 0
    FontStyle style = FontStyle::Regular;
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    float lineSpacing = 1;  // multiplies the font's line height
    bool wrap = true;       // break lines at spaces to fit the width
};

struct FrameDescription {
    Environment environment;
    std::vector<CameraView> cameras;
    std::vector<DirectionalLight> directionalLights;  // the first kMaxDirectionalLights are used
    std::vector<PointLight> pointLights;  // per camera, the first kMaxPointLights in view
    std::vector<MeshItem> meshes;
    std::vector<LineItem> lines;
    std::vector<Vec3> linePoints;
    std::vector<ParticleItem> particles;
    std::vector<WorldTextItem> worldTexts;
    std::vector<TexturedQuadItem> sprites;  // blended, drawn after transparent meshes
    std::vector<TexturedQuadItem> decals;   // blended onto surfaces, drawn before them
    std::vector<OverlayItem> overlay;
    std::string text;  // UTF-8 bytes of every text of the frame

    // Empties every list, keeping their capacity. The environment stays as it was.
    void clear();
    // Stores UTF-8 text for a WorldTextItem or OverlayItem and returns its range.
    TextRange addText(std::string_view utf8);
    std::string_view textOf(TextRange range) const;
    // Adds a line with the given look through the given points.
    void addLine(LineItem look, std::span<const Vec3> points);
};

inline constexpr int kMaxDirectionalLights = 4;
inline constexpr int kMaxPointLights = 16;

}  // namespace rf
