// Private to the render area: GL textures by TextureId, loaded from a folder by name, plus the
// built-in white, placeholder and particle textures and the uploaded font atlases.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gl_functions.h"
#include "platform/render/font.h"
#include "platform/render/frame_description.h"
#include "platform/render/image.h"
#include "platform/render/texture_name.h"

namespace rf {

class TextureStore {
  public:
    explicit TextureStore(const GlFunctions& gl);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    void setDirectory(std::string directory) { directory_ = std::move(directory); }
    // The id for `name`, loading "<directory>/<name>" (".png" added when the name has no
    // extension) on first use. A name that cannot be loaded is reported once and keeps showing
    // the placeholder.
    TextureId find(std::string_view name);
    // Makes `name` show `image` (replacing a loaded or missing one).
    TextureId add(std::string_view name, const Image& image);

    // The GL texture for an id: white for none, the placeholder for a missing or unknown one.
    GLuint glTexture(TextureId id);
    GLuint white() const { return white_; }
    GLuint placeholder() const { return placeholder_; }
    GLuint particle() const { return particle_; }
    // The GL texture of a font atlas, uploaded on first use; the placeholder for
    // kPlaceholderAtlas.
    GLuint fontAtlas(const FontLibrary& fonts, int atlasIndex);

  private:
    GLuint upload(const Image& image, bool smooth);

    const GlFunctions& gl_;
    std::string directory_;
    std::unordered_map<std::string, uint32_t> byName_;
    std::vector<GLuint> textures_;  // by TextureId::index; [0] is white
    std::vector<GLuint> atlases_;   // by font atlas index
    GLuint white_ = 0, placeholder_ = 0, particle_ = 0;
};

}  // namespace rf
