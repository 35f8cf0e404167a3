// The render system: the component lists, the frame built from them, and the draw.
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_environment.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/ui_screen.h"
#include "ui_overlay.h"

namespace rf {
namespace {

using Kind = RenderComponent::Kind;

// The cast is unchecked. It holds because attach() files a component under its own kind_, so T
// must be the class that belongs to the list being walked.
template <typename T>
T& as(RenderComponent* c) {
    return static_cast<T&>(*c);
}

uint32_t layerOf(const Component& c) {
    return uint32_t(c.object().layer());
}

// A strict order by the sequence number of the owning objects, usable both for std::sort and for
// picking the earliest. The lists themselves can't give this order, since detach() shuffles them.
bool earlierCreated(const Component* a, const Component* b) {
    return a->object().sequence() < b->object().sequence();
}

// A 1 x 1 quad turned into a `size` rectangle on the object's XY plane.
Mat4 quadModel(const Component& c, Vec2 size, bool flipX, bool flipY) {
    // A flip is a negative scale: size 2 x 3 with flipX gives (-2, 3, 1), which mirrors the quad
    // about its own centre line. This scale applies before localToWorld(), so the object's own
    // scale multiplies it.
    const Vec3 s{size.x * (flipX ? -1.0f : 1.0f), size.y * (flipY ? -1.0f : 1.0f), 1};
    return c.transform().localToWorld() * Mat4::trs(Vec3::zero(), Quat::identity(), s);
}

}  // namespace

// Null while no engine exists, so callers have to check the result before using it.
RenderSystem* renderSystem() {
    return Engine::exists() ? Engine::get().system<RenderSystem>() : nullptr;
}

// Components that were enabled before this system joined the engine have no system yet; adopting
// the scene lists them now.
void RenderSystem::attached(Engine& engine) {
    adopt(engine.scene());
}

RenderSystem::RenderSystem(std::string textureFolder) : textureFolder_(std::move(textureFolder)) {}

// Components can outlive the system. Clearing their back pointer and slot leaves them marked as
// unlisted instead of pointing into a destroyed object.
RenderSystem::~RenderSystem() {
    for (auto& list : lists_) {
        for (RenderComponent* c : list) {
            c->system_ = nullptr;
            c->slot_ = -1;
        }
    }
}

// Cached ids are indices into one renderer's texture table and mean nothing to another, so the
// cache is emptied on each change. The folder is kept here because a renderer may arrive long
// after construction. Null is allowed: render() then does nothing and texture() gives a default
// id.
void RenderSystem::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    textures_.clear();
    if (renderer_ != nullptr && !textureFolder_.empty()) {
        renderer_->setTextureFolder(textureFolder_);
    }
}

TextureId RenderSystem::texture(std::string_view name) {
    if (renderer_ == nullptr || name.empty()) {
        return {};
    }
    // Each name reaches the renderer once. The cached id stays good if Renderer::addTexture later
    // replaces the picture, because a replacement keeps its index.
    if (const auto found = textures_.find(name); found != textures_.end()) {
        return found->second;
    }
    const TextureId id = renderer_->texture(name);
    textures_.emplace(std::string(name), id);
    return id;
}

// Keeps the rule that lists_[kind][slot_] is the component itself, which detach() relies on. The
// component must not be listed already, or it would be drawn twice and only one entry could be
// removed.
void RenderSystem::attach(RenderComponent& component) {
    auto& list = lists_[size_t(component.kind_)];
    component.system_ = this;
    component.slot_ = int(list.size());
    list.push_back(&component);
}

// Constant-time removal: the last entry moves into the gap. With four entries, detaching slot 1
// puts the entry from slot 3 there and leaves three. The component must be listed, since a slot of
// -1 would index far outside the list.
void RenderSystem::detach(RenderComponent& component) {
    auto& list = lists_[size_t(component.kind_)];
    const size_t slot = size_t(component.slot_);
    RenderComponent* last = list.back();
    list[slot] = last;
    last->slot_ = int(slot);
    list.pop_back();
    component.system_ = nullptr;
    // This has to come after last->slot_ is set: when the component is itself the last entry, both
    // names refer to the same object and -1 must win.
    component.slot_ = -1;
}

void RenderSystem::adopt(Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) {
            continue;
        }
        for (size_t i = 0; i < object->componentCount(); ++i) {
            auto* c = dynamic_cast<RenderComponent*>(object->componentAt(i));
            // The null system_ test keeps components that are already listed from being listed a
            // second time, so adopting the same scene again is harmless.
            if (c != nullptr && c->system_ == nullptr && c->enabled()) {
                attach(*c);
            }
        }
    }
}

// Trails take the absolute clock, while particles take the step. Both must advance before render()
// for the frame to show their new state.
void RenderSystem::animate(float dtSeconds) {
    const double now = Time::timeAsDouble();
    for (RenderComponent* c : lists_[size_t(Kind::Trail)]) {
        as<TrailRenderer>(c).advance(now);
    }
    for (RenderComponent* c : lists_[size_t(Kind::Particles)]) {
        as<ParticleSystem>(c).advance(dtSeconds);
    }
}

void RenderSystem::render() {
    if (renderer_ == nullptr) {
        return;
    }
    describeFrame(frame_);
    const Vec2 screen = uiScreenSize();
    // The screen size is fractional; it is rounded to whole pixels and held to at least 1, so
    // 1279.6 becomes 1280 and 0 becomes 1.
    renderer_->render(frame_, std::max(1, int(std::lround(screen.x))),
                      std::max(1, int(std::lround(screen.y))));
}

// The describe steps append to the lists in `out`, so the clear has to come first or last frame's
// items would be drawn again. Without a renderer the description still builds, with default
// texture ids.
void RenderSystem::describeFrame(FrameDescription& out) {
    out.clear();
    describeEnvironment(out);
    describeCameras(out);
    describeLights(out);
    describeMeshes(out);
    describeLinesAndTrails(out);
    describeParticles(out);
    describeTextsAndQuads(out);
    if (UiSystem* ui = uiSystem()) {
        appendUiOverlay(ui->layout(), *this, out);
    }
}

void RenderSystem::describeEnvironment(FrameDescription& out) {
    const SceneEnvironment* first = nullptr;
    for (RenderComponent* c : lists_[size_t(Kind::Environment)]) {
        // If several environments are active, the one on the earliest created object wins,
        // whatever order the list is in. With none, the frame gets a default Environment.
        if (first == nullptr || earlierCreated(c, first)) {
            first = &as<SceneEnvironment>(c);
        }
    }
    out.environment = first != nullptr ? first->environment() : Environment{};
}

void RenderSystem::describeCameras(FrameDescription& out) {
    // Creation order, so that cameras of equal depth draw as the scene lists them.
    cameraOrder_.clear();
    for (RenderComponent* c : lists_[size_t(Kind::Camera)]) {
        cameraOrder_.push_back(&as<Camera>(c));
    }
    // detach() may have reordered the list, so creation order is restored here. Renderer::render
    // then sorts by depth with a stable sort, which keeps this order among equal depths.
    std::sort(cameraOrder_.begin(), cameraOrder_.end(), earlierCreated);
    for (const Camera* camera : cameraOrder_) {
        out.cameras.push_back(camera->view());
    }
}

void RenderSystem::describeLights(FrameDescription& out) {
    for (RenderComponent* c : lists_[size_t(Kind::Light)]) {
        const Light& light = as<Light>(c);
        // Every type other than Directional is sent as a point light. Negative intensities are
        // raised to 0, so a light can't darken the scene.
        if (light.type == LightType::Directional) {
            out.directionalLights.push_back(
                {light.transform().forward(), light.color, std::max(light.intensity, 0.0f)});
        } else {
            out.pointLights.push_back({light.transform().position(), light.range, light.color,
                                       std::max(light.intensity, 0.0f)});
        }
    }
}

void RenderSystem::describeMeshes(FrameDescription& out) {
    for (RenderComponent* c : lists_[size_t(Kind::Mesh)]) {
        const MeshRenderer& renderer = as<MeshRenderer>(c);
        MeshItem item;
        item.mesh = renderer.mesh;
        item.model = renderer.transform().localToWorld();
        item.layer = layerOf(renderer);
        item.material = renderer.material();
        // The texture is set after the material is copied, so it replaces whatever texture the
        // copy carried. The component names its texture by string, and the id is looked up again
        // each frame through the cache.
        item.material.texture = texture(renderer.texture);
        out.meshes.push_back(item);
    }
}

void RenderSystem::describeLinesAndTrails(FrameDescription& out) {
    for (RenderComponent* c : lists_[size_t(Kind::Line)]) {
        const LineRenderer& line = as<LineRenderer>(c);
        // A line needs at least two points to have a segment; shorter ones are left out.
        if (line.positions.size() < 2) {
            continue;
        }
        LineItem look;
        look.startWidth = line.startWidth;
        look.endWidth = line.endWidth;
        look.startColor = line.startColor;
        look.endColor = line.endColor;
        look.layer = layerOf(line);
        if (line.useWorldSpace) {
            out.addLine(look, line.positions);
            continue;
        }
        const Mat4& toWorld = line.transform().localToWorld();
        // points_ is one scratch list shared by all lines and trails and refilled for each, so
        // addLine must be done with it when it returns.
        points_.clear();
        for (const Vec3& p : line.positions) {
            points_.push_back(toWorld.transformPoint(p));
        }
        out.addLine(look, points_);
    }
    for (RenderComponent* c : lists_[size_t(Kind::Trail)]) {
        const TrailRenderer& trail = as<TrailRenderer>(c);
        // From the object back to the oldest point.
        points_.clear();
        points_.push_back(trail.transform().position());
        // Counts down without wrapping the unsigned index: with 3 points it visits 2, 1, 0, and
        // with none the body never runs.
        for (size_t i = trail.pointCount(); i-- > 0;) {
            const Vec3 p = trail.pointAt(i);
            // Drops points that coincide with the one before, such as a newest point lying right
            // at the object, because a segment of no length has no direction.
            if (distance(p, points_.back()) > 1e-5f) {
                points_.push_back(p);
            }
        }
        // Only the object's own position is left when it has not moved away from its trail, so
        // there is nothing to draw.
        if (points_.size() < 2) {
            continue;
        }
        LineItem look;
        look.startWidth = trail.startWidth;
        look.endWidth = trail.endWidth;
        look.startColor = trail.startColor;
        look.endColor = trail.endColor;
        look.layer = layerOf(trail);
        out.addLine(look, points_);
    }
}

void RenderSystem::describeParticles(FrameDescription& out) {
    for (RenderComponent* c : lists_[size_t(Kind::Particles)]) {
        const ParticleSystem& system = as<ParticleSystem>(c);
        const uint32_t layer = layerOf(system);
        const float endScale = std::max(system.endSizeScale, 0.0f);
        for (const Particle& p : system.particles()) {
            // The fraction of life used up, which drives both size and colour. At age 1 of
            // lifetime 4, t is 0.25; with endScale 0.5 the size is multiplied by 1 + 0.25 * (0.5 -
            // 1) = 0.875. The lifetime must not be zero.
            const float t = p.age / p.lifetime;
            ParticleItem item;
            item.position = p.position;
            item.size = p.size * lerp(1.0f, endScale, t);
            item.color = lerp(system.startColor, system.endColor, t);
            item.rotation = p.rotation;
            item.layer = layer;
            out.particles.push_back(item);
        }
    }
}

void RenderSystem::describeTextsAndQuads(FrameDescription& out) {
    for (RenderComponent* c : lists_[size_t(Kind::Text)]) {
        const TextMesh& mesh = as<TextMesh>(c);
        // Written as !(size > 0) rather than size <= 0 so that a NaN size is skipped as well.
        if (mesh.text.empty() || !(mesh.size > 0)) {
            continue;
        }
        WorldTextItem item;
        item.position = mesh.transform().position();
        item.rotation = mesh.transform().rotation();
        item.scale = mesh.transform().lossyScale();
        item.lineHeight = mesh.size;
        item.color = mesh.color;
        item.style = mesh.bold ? FontStyle::Bold : FontStyle::Regular;
        // The anchor is split into a horizontal and a vertical alignment, which the item carries
        // separately.
        const TextPlacement placement = textPlacement(mesh.anchor);
        item.alignX = placement.x;
        item.alignY = placement.y;
        item.text = out.addText(mesh.text);
        item.layer = layerOf(mesh);
        out.worldTexts.push_back(item);
    }
    for (RenderComponent* c : lists_[size_t(Kind::Sprite)]) {
        const SpriteRenderer& sprite = as<SpriteRenderer>(c);
        // Sprites and decals share the quad model and texture lookup and differ in their flips and
        // in the list they go to.
        out.sprites.push_back({quadModel(sprite, sprite.size, sprite.flipX, sprite.flipY),
                               texture(sprite.sprite), sprite.color, layerOf(sprite)});
    }
    for (RenderComponent* c : lists_[size_t(Kind::Decal)]) {
        const Decal& decal = as<Decal>(c);
        out.decals.push_back({quadModel(decal, decal.size, false, false), texture(decal.texture),
                              decal.color, layerOf(decal)});
    }
}

}  // namespace rf
