/*
 * Connects rig parts to scene objects by name and writes poses to their transforms. bind searches
 * below a root and stores each match with its rest position and rotation; apply then sets each
 * transform from that rest plus the pose. A rig may be incomplete, as parts without an object are
 * skipped.
 */
#include "platform/animation/rig_binding.h"

#include <string_view>

#include "platform/core/scene_object.h"

namespace rf {
namespace {

constexpr const char* kPartObjectNames[kRigPartCount] = {
    "Hips",         "Spine",         "Head",          "LeftUpperArm",
    "LeftLowerArm", "RightUpperArm", "RightLowerArm", "LeftUpperLeg",
    "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg", "Gun",
};

int partOfName(std::string_view name) {
    for (int i = 0; i < kRigPartCount; ++i) {
        if (name == kPartObjectNames[i]) {
            return i;
        }
    }
    return -1;
}

// Depth first, each object before its children; the first object of each name wins.
void collect(const SceneObject& parent, std::array<SceneObject*, kRigPartCount>& found) {
    // The root itself is never matched, and a destroyed child is skipped with its whole subtree.
    for (SceneObject* child : parent.children()) {
        if (child->destroyed()) {
            continue;
        }
        const int part = partOfName(child->name());
        if (part >= 0 && found[part] == nullptr) {
            found[part] = child;
        }
        collect(*child, found);
    }
}

}  // namespace

const char* RigBinding::partObjectName(RigPart part) {
    return kPartObjectNames[static_cast<int>(part)];
}

void RigBinding::bind(SceneObject& root) {
    std::array<SceneObject*, kRigPartCount> found{};
    collect(root, found);
    for (int i = 0; i < kRigPartCount; ++i) {
        Part& part = parts_[i];
        if (found[i] == nullptr) {
            part = Part{};
            continue;
        }
        // An object already bound keeps its stored rest. Its transform may hold a pose by now, and
        // capturing that as rest would shift later poses.
        if (part.object.get() == found[i]) {
            continue;
        }
        const Transform& t = found[i]->transform();
        part = Part{found[i]->ref(), t.localPosition(), t.localRotation()};
    }
}

int RigBinding::boundCount() const {
    int count = 0;
    for (const Part& part : parts_) {
        count += part.object ? 1 : 0;
    }
    return count;
}

void RigBinding::apply(const RigPose& pose) const {
    for (int i = 0; i < kRigPartCount; ++i) {
        const Part& part = parts_[i];
        SceneObject* object = part.object.get();
        if (object == nullptr) {
            continue;
        }
        Transform& t = object->transform();
        // Set from rest, not added to the current value, so repeated calls do not drift: rest y 1
        // with offset 0.02 stays at 1.02.
        t.setLocalPosition(part.restPosition + pose.parts[i].offset);
        t.setLocalRotation(part.restRotation * pose.parts[i].rotation);
    }
}

}  // namespace rf
