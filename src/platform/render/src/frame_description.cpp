/*
 * Gathers one frame's items, with the characters of texts and the points of lines kept in shared
 * stores that items refer to by offset and count.
 */
#include "platform/render/frame_description.h"

namespace rf {

void FrameDescription::clear() {
    cameras.clear();
    directionalLights.clear();
    pointLights.clear();
    meshes.clear();
    lines.clear();
    linePoints.clear();
    particles.clear();
    worldTexts.clear();
    sprites.clear();
    decals.clear();
    overlay.clear();
    text.clear();
}

TextRange FrameDescription::addText(std::string_view utf8) {
    const TextRange range{uint32_t(text.size()), uint32_t(utf8.size())};
    text.append(utf8);
    return range;
}

std::string_view FrameDescription::textOf(TextRange range) const {
    // A range past the end, such as one kept across clear(), gives an empty text.
    if (size_t(range.offset) + range.length > text.size()) {
        return {};
    }
    return std::string_view(text).substr(range.offset, range.length);
}

void FrameDescription::addLine(LineItem look, std::span<const Vec3> points) {
    // Overwrites whatever range look came in with.
    look.firstPoint = uint32_t(linePoints.size());
    look.pointCount = uint32_t(points.size());
    linePoints.insert(linePoints.end(), points.begin(), points.end());
    lines.push_back(look);
}

}  // namespace rf
