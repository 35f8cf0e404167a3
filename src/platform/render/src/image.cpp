/*
 * Holds RGBA images at 8 bits per channel with the bottom row first, and converts to and from
 * files whose top row comes first. Pixel access maps between bytes and 0..1 floats. Saving and
 * loading go through the same row flip, so a saved image loads back the same way up.
 */
#include "platform/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace rf {

namespace {

// Clamps first to keep the result within a byte, then rounds to nearest: 0.5 gives 127.5, which
// becomes 128.
uint8_t toByte(float v) {
    return uint8_t(std::lround(clamp01(v) * 255.0f));
}

// Swaps the rows of a tightly packed RGBA buffer top to bottom.
void flipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> row(stride);
    // Stops at the middle: with height 5 it swaps rows 0 and 4, then 1 and 3, and row 2 stays put.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * stride;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color::clear();
    }
    // In an image 8 pixels wide, x = 2 and y = 1 start at byte (1 * 8 + 2) * 4 = 40.
    const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

bool savePng(const Image& image, const std::string& path, std::string& error) {
    // The size must match exactly because stb is given a bare pointer and reads height * width * 4
    // bytes from it.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        error = "cannot save an empty or malformed image to " + path;
        return false;
    }
    // PNG files store the top row first; ours is the bottom row.
    std::vector<uint8_t> topDown = image.rgba;
    flipRows(topDown, image.width, image.height);
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, topDown.data(),
                       image.width * 4) == 0) {
        error = "could not write PNG " + path;
        return false;
    }
    return true;
}

bool loadImage(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever channel count the file has, which is why the
    // copy below takes w * h * 4 bytes.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        error = "could not read image " + path + ": " + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    flipRows(out.rgba, w, h);
    return true;
}

Image missingTextureImage() {
    constexpr int kSize = 8;
    Image img{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Halving the coordinates makes cells two pixels wide: (2, 0) sums to 1 and is black,
            // (2, 2) sums to 2 and is magenta.
            img.setPixel(x, y, ((x / 2 + y / 2) % 2 == 0) ? Color{1, 0, 1, 1} : Color::black());
        }
    }
    return img;
}

}  // namespace rf
