/*
 * Builds the whole chain in one pass at creation, using StartLine as a moving cursor: each clone
 * is placed at it, then the clone's link child replaces it for the next piece. The order matters,
 * since the closing piece must be placed after the last link is taken. A failed placement ends the
 * loop early and leaves the chain without its closing piece.
 */
#include "mission/level_maker.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace {

// Piece count: integers 3 to 8 (the upper end of an integer range is excluded).
constexpr int kFewestPieces = 3;
constexpr int kMostPiecesPlusOne = 9;
// The child of a piece that marks where the next one joins.
constexpr size_t kLinkChild = 1;

}  // namespace

void LevelMaker::onCreate() {
    if (Tracks.empty()) {
        rf::logError("LevelMaker on \"" + object().name() + "\" has no Tracks to choose from");
        return;
    }
    const int pieces = rf::random::range(kFewestPieces, kMostPiecesPlusOne);
    for (int i = 0; i < pieces; ++i) {
        // The upper end is excluded, so four tracks give picks 0 to 3; the same piece may come up
        // repeatedly.
        const int pick = rf::random::range(0, static_cast<int>(Tracks.size()));
        rf::SceneObject* clone = placeAtStartLine(Tracks[static_cast<size_t>(pick)]);
        if (!clone) {
            return;
        }
        if (rf::SceneObject* link = clone->child(kLinkChild)) {
            // The link belongs to the new clone, not the template, so its position already
            // reflects where that clone was placed.
            StartLine = link;
        } else {
            rf::logWarningOnce("LevelMaker: track piece \"" + clone->name() +
                               "\" has no link point (a second child)");
        }
    }
    placeAtStartLine(EndTrack);
}

rf::SceneObject* LevelMaker::placeAtStartLine(const rf::ObjectRef& piece) {
    rf::SceneObject* original = piece.get();
    rf::SceneObject* start = StartLine.get();
    if (!original || !start) {
        rf::logError(
            "LevelMaker on \"" + object().name() + "\": " +
            (original ? "no StartLine to place pieces at" : "a piece template is not set"));
        return nullptr;
    }
    // Only the position comes from the link; the rotation is the maker's own, so a turned link
    // does not bend the chain.
    return &rf::instantiate(*original, start->transform().position(), transform().rotation());
}
