// LevelMaker: lays a random chain of track pieces end to end, once, when it is created. It draws
// 3 to 8 pieces from Tracks (each uniformly), clones each at StartLine's position with the maker's
// own rotation, and moves StartLine to the clone's second direct child, the piece's far link
// point; then it closes the chain with a clone of EndTrack. So 4 to 9 clones in all, at the scene's
// root. A piece with fewer than two children cannot carry the chain on: the next piece is placed
// at the same point (logged). Nothing happens per frame; no mission code refers to it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class LevelMaker : public rf::Component {
  public:
    // The piece templates to choose from; each needs at least two direct children.
    std::vector<rf::ObjectRef> Tracks;
    // Where the next piece goes; replaced by each new piece's link point (child 1).
    rf::ObjectRef StartLine;
    // The closing piece template.
    rf::ObjectRef EndTrack;

    void onCreate() override;

    static void describe(rf::TypeBuilder<LevelMaker>& t) {
        t.field("Tracks", &LevelMaker::Tracks).field("StartLine", &LevelMaker::StartLine);
        t.field("EndTrack", &LevelMaker::EndTrack);
    }

  private:
    // Clones the template at StartLine; null (logged) when there is nothing to clone or no
    // StartLine to place it at.
    rf::SceneObject* placeAtStartLine(const rf::ObjectRef& piece);
};
