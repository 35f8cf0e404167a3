// An RGBA image in memory, as read back from the screen or loaded from a file, and the PNG and
// image-file helpers around it. Rows run bottom to top, as OpenGL stores them, so pixel(x, y)
// uses the engine's bottom-left screen origin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rf {

struct Image {
    int width = 0;              // pixels, >= 0
    int height = 0;             // pixels, >= 0
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, bottom row first

    // Colour at (x, y) from the bottom-left, channels 0..1; transparent black outside.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
};

// Writes the image as PNG (rows flipped to the file's top-down order). On failure returns false
// and says why in `error`.
bool savePng(const Image& image, const std::string& path, std::string& error);
// Reads a PNG, JPEG, TGA or BMP file into bottom-up RGBA. On failure returns false and says why.
bool loadImage(const std::string& path, Image& out, std::string& error);
// The placeholder drawn for a missing texture: a magenta and black checker.
Image missingTextureImage();

}  // namespace rf
