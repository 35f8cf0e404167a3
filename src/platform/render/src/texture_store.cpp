/*
 * Owns the GL textures and hands out ids that are indices into a table, so the texture behind an
 * id can change while the id stays the same. Names are loaded from the texture folder on first
 * request and remembered, failures included. Three built-in textures are made up front, and font
 * atlases are uploaded when first asked for. Lookups that fail give the placeholder instead of an
 * error.
 */
#include "texture_store.h"

#include <cmath>
#include <vector>

#include "platform/core/log.h"

namespace rf {

namespace {

// Only a dot after the last slash counts: "rock.jpg" has an extension, "v1.2/rock" has none.
bool hasExtension(std::string_view name) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// A soft round spot for particles: opaque in the middle, fading to the rim.
Image particleImage() {
    constexpr int kSize = 64;
    Image img{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (float(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (float(y) + 0.5f) / kSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Full alpha up to a radius of 2/3, then a straight fade to 0 at the rim: a radius of
            // 0.9 gives 0.3. Corners lie beyond radius 1 and are clamped to 0.
            const float alpha = clamp01((1.0f - r) * 3.0f);
            img.setPixel(x, y, Color{1, 1, 1, alpha});
        }
    }
    return img;
}

}  // namespace

TextureStore::TextureStore(const GlFunctions& gl) : gl_(gl) {
    white_ = upload(Image{1, 1, {255, 255, 255, 255}}, false);
    placeholder_ = upload(missingTextureImage(), false);
    particle_ = upload(particleImage(), true);
    // White takes index 0, so ids given to named textures start at 1.
    textures_.push_back(white_);
}

TextureStore::~TextureStore() {
    for (const GLuint t : textures_) {
        // The placeholder may fill many slots, one for each name that failed, and white sits in
        // slot 0. Both are skipped here and deleted once below.
        if (t != white_ && t != placeholder_) {
            gl_.DeleteTextures(1, &t);
        }
    }
    for (const GLuint t : atlases_) {
        gl_.DeleteTextures(1, &t);
    }
    const GLuint builtIn[] = {white_, placeholder_, particle_};
    gl_.DeleteTextures(3, builtIn);
}

TextureId TextureStore::find(std::string_view name) {
    const std::string key(name);
    if (const auto it = byName_.find(key); it != byName_.end()) {
        return TextureId{it->second};
    }
    GLuint texture = placeholder_;
    if (!isSafeTextureName(name)) {
        logWarningOnce("texture name \"" + key +
                       "\" is not a plain relative path; showing the placeholder");
    } else if (directory_.empty()) {
        logWarningOnce("texture \"" + key + "\" asked for but no texture folder is set");
    } else {
        const std::string path = directory_ + "/" + key + (hasExtension(name) ? "" : ".png");
        Image image;
        std::string error;
        if (loadImage(path, image, error)) {
            texture = upload(image, true);
        } else {
            logWarningOnce("missing texture \"" + key + "\": " + error);
        }
    }
    // A failed name is stored too, pointing at the placeholder, so the disk is not tried again on
    // every request. Only add() can give that name a picture later.
    const uint32_t index = uint32_t(textures_.size());
    textures_.push_back(texture);
    byName_.emplace(key, index);
    return TextureId{index};
}

TextureId TextureStore::add(std::string_view name, const Image& image) {
    const GLuint texture = upload(image, true);
    const std::string key(name);
    if (const auto it = byName_.find(key); it != byName_.end()) {
        GLuint& slot = textures_[it->second];
        // The built-in textures are shared with other slots and must survive a replacement; any
        // other texture belongs to this slot alone.
        if (slot != placeholder_ && slot != white_) {
            gl_.DeleteTextures(1, &slot);
        }
        // Changing the slot rather than the index makes every id already handed out show the new
        // image.
        slot = texture;
        return TextureId{it->second};
    }
    const uint32_t index = uint32_t(textures_.size());
    textures_.push_back(texture);
    byName_.emplace(key, index);
    return TextureId{index};
}

GLuint TextureStore::glTexture(TextureId id) {
    if (id.index >= textures_.size()) {
        logWarningOnce("unknown texture id " + std::to_string(id.index) +
                       "; showing the placeholder");
        return placeholder_;
    }
    return textures_[id.index];
}

GLuint TextureStore::fontAtlas(const FontLibrary& fonts, int atlasIndex) {
    if (atlasIndex < 0 || atlasIndex >= fonts.atlasCount()) {
        return placeholder_;
    }
    // Atlases are uploaded in order so that atlases_ and the library share indices: asking for
    // atlas 2 first uploads 0 and 1 as well. Each is uploaded once and later calls reuse it.
    while (int(atlases_.size()) <= atlasIndex) {
        const FontAtlas& atlas = fonts.atlas(int(atlases_.size()));
        GLuint t = 0;
        gl_.GenTextures(1, &t);
        gl_.BindTexture(GL_TEXTURE_2D, t);
        // Coverage reads as white with alpha, so text uses the same shaders as images. ES has
        // no swizzles: there the atlas is stored as white with the coverage as alpha.
        if (gl_.es) {
            // Every byte starts at 255 and only each fourth one is overwritten, so coverage 128
            // becomes (255, 255, 255, 128).
            std::vector<unsigned char> rgba(atlas.alpha.size() * 4, 255);
            for (size_t i = 0; i < atlas.alpha.size(); ++i) {
                rgba[i * 4 + 3] = atlas.alpha[i];
            }
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width, atlas.height, 0, GL_RGBA,
                           GL_UNSIGNED_BYTE, rgba.data());
        } else {
            // Rows hold one byte per pixel. Under the default alignment of 4, GL would read a row
            // 5 wide as 8 bytes and skew the glyphs. The default is put back after the upload for
            // the textures that follow.
            gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED,
                           GL_UNSIGNED_BYTE, atlas.alpha.data());
            gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            gl_.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps filtering at one edge of the atlas from mixing in texels from the
        // opposite edge.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlases_.push_back(t);
    }
    return atlases_[size_t(atlasIndex)];
}

// Rows of 4-byte pixels fit the default unpack alignment at any width. The new texture is left
// bound, and the caller becomes its owner.
GLuint TextureStore::upload(const Image& image, bool smooth) {
    GLuint t = 0;
    gl_.GenTextures(1, &t);
    gl_.BindTexture(GL_TEXTURE_2D, t);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image.rgba.data());
    if (smooth) {
        gl_.GenerateMipmap(GL_TEXTURE_2D);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Without mipmaps the minifying filter has to be changed, because GL's default one needs
        // them and the texture would count as incomplete.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

}  // namespace rf
