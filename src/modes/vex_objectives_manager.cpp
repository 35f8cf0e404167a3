/*
 * Drives the objective chain from onFrame: a delay runs down, NextObjective raises the index and
 * activates that objective, and ObjectiveComplete closes it and either starts the delay again or
 * marks the chain clear. While ObjectiveManagerActive is true, onFrame starts no further
 * objective. Within a running chain the index moves only in NextObjective, so during the delay
 * currentObjective still gives the finished objective, whose text the complete panel needs. Both
 * panels are optional, and the chain runs the same without them.
 */
#include "modes/vex_objectives_manager.h"

#include "combat/combat_contract.h"
#include "modes/vex_objective.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/ui_text.h"

namespace modes {

namespace {

// The first object named `name` anywhere below `root` (depth first), or none.
rf::SceneObject* findBelow(const rf::SceneObject& root, std::string_view name) {
    // The root itself is not tested. A child's whole subtree is searched before its next sibling,
    // so a match deep under the first child wins over a second child with that name.
    for (rf::SceneObject* child : root.children()) {
        if (child->name() == name) {
            return child;
        }
        if (rf::SceneObject* found = findBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Panels may carry screen texts or 3D texts; both are written the same way.
void setText(rf::SceneObject* holder, const std::string& text) {
    if (!holder) {
        return;
    }
    if (auto* ui = holder->getComponentInChildren<rf::UiText>(true)) {
        ui->text = text;
    } else if (auto* mesh = holder->getComponentInChildren<rf::TextMesh>(true)) {
        mesh->text = text;
    }
}

// Looks in the same order as setText, so the text saved from a panel at creation is the one
// setText later overwrites. A holder without a text gives an empty string.
std::string textOf(const rf::SceneObject& holder) {
    if (auto* ui = holder.getComponentInChildren<rf::UiText>(true)) {
        return ui->text;
    }
    if (auto* mesh = holder.getComponentInChildren<rf::TextMesh>(true)) {
        return mesh->text;
    }
    return {};
}

rf::SceneObject& clonePanel(const rf::SceneObject& source, rf::SceneObject& parent,
                            const char* name) {
    rf::SceneObject& clone = rf::instantiate(source, rf::Vec3{}, rf::Quat::identity(), &parent);
    clone.setName(name);
    clone.setActive(false);
    return clone;
}

}  // namespace

void VexObjectivesManager::describe(rf::TypeBuilder<VexObjectivesManager>& t) {
    using M = VexObjectivesManager;
    t.field("ObjectiveManagerActive", &M::ObjectiveManagerActive);
    t.field("delayTimer", &M::delayTimer).field("actualTimer", &M::actualTimer);
    t.field("delayTimerActive", &M::delayTimerActive);
    t.field("timeToShowCompleteMissionHUD", &M::timeToShowCompleteMissionHUD);
    t.field("complMissionHUDTimer", &M::complMissionHUDTimer);
    t.field("complMissionHUDVisible", &M::complMissionHUDVisible);
    t.field("startingObjective", &M::startingObjective);
    t.field("actualObjective", &M::actualObjective);
    t.field("allObjectivesClear", &M::allObjectivesClear).field("Objectives", &M::Objectives);
    t.field("objectivesHUD", &M::objectivesHUD);
    t.field("objectiveCompleteHUD", &M::objectiveCompleteHUD);
    t.field("actualObjectivesHUD", &M::actualObjectivesHUD);
    t.field("actualObjectivesTimerHUD", &M::actualObjectivesTimerHUD);
    t.field("actualTimerHUD", &M::actualTimerHUD);
    t.field("actualObjectiveCompleteHUD", &M::actualObjectiveCompleteHUD);
    t.field("OriginalObjectiveCompleteText", &M::OriginalObjectiveCompleteText);
    t.field("missionTitle", &M::missionTitle).field("missionDescription", &M::missionDescription);
    t.op("InitializeManager", &M::InitializeManager).op("NextObjective", &M::NextObjective);
    t.op("InitNextObjective", &M::InitNextObjective).op("ActivateHUD", &M::ActivateHUD);
    t.op("ActivateTimer", &M::ActivateTimer);
    t.op("ActivateObjectiveCompleteHUD", &M::ActivateObjectiveCompleteHUD);
}

void VexObjectivesManager::onCreate() {
    // A panel reference that is already set is kept, and its title, description and timer
    // references are then left as they are too.
    if (objectivesHUD && !actualObjectivesHUD) {
        rf::SceneObject& panel = clonePanel(*objectivesHUD, object(), "ObjectivesHUD");
        actualObjectivesHUD = panel.ref();
        if (rf::SceneObject* background = findBelow(panel, "WeaponBackground")) {
            missionTitle = findBelow(*background, "MissionTitle");
            missionDescription = findBelow(*background, "MissionDescription");
        }
        if (rf::SceneObject* timerBox = findBelow(panel, "TimerBlackBox")) {
            actualObjectivesTimerHUD = timerBox->ref();
            actualTimerHUD = findBelow(*timerBox, "Timer");
            timerBox->setActive(false);
        }
    }
    if (objectiveCompleteHUD && !actualObjectiveCompleteHUD) {
        rf::SceneObject& panel =
            clonePanel(*objectiveCompleteHUD, object(), "ObjectivesCompleteHUD");
        actualObjectiveCompleteHUD = panel.ref();
        // Read before an objective writes its own text here, because objectives without a
        // missionCompleteText get this one back.
        OriginalObjectiveCompleteText = textOf(panel);
    }
    // One before the start, since NextObjective adds one before it uses the index:
    // startingObjective 2 gives 1 here and 2 at the first call.
    actualObjective = startingObjective - 1;
    for (const rf::Ref<VexObjective>& objective : Objectives) {
        if (VexObjective* o = objective.get()) {
            o->object().setActive(false);
        }
    }
}

void VexObjectivesManager::onStart() {
    // The game setup may apply the continue data before or after this component's creation;
    // by start it has, so the chain begins at the objective that was running.
    if (!ObjectiveManagerActive) {
        actualObjective = startingObjective - 1;
    }
}

// Only restarts the delay; the index moves later, when onFrame finds the timer used up and calls
// NextObjective.
void VexObjectivesManager::InitializeManager() {
    ObjectiveManagerActive = false;
    delayTimerActive = true;
    actualTimer = delayTimer;
    rf::logInfo("Reset timer");
}

void VexObjectivesManager::onFrame() {
    // The frame that takes the timer to zero or below only subtracts, and the objective starts on
    // the frame after. With the default values (no delay active, timer 0) the first objective
    // starts on the first frame.
    if (delayTimerActive && actualTimer > 0) {
        actualTimer -= rf::Time::deltaTime();
    } else if (!ObjectiveManagerActive && actualTimer <= 0) {
        delayTimerActive = false;
        NextObjective();
    }
    if (complMissionHUDVisible) {
        complMissionHUDTimer -= rf::Time::deltaTime();
        if (complMissionHUDTimer <= 0) {
            ActivateObjectiveCompleteHUD(false);
        }
    }
}

VexObjective* VexObjectivesManager::currentObjective() const {
    // The index is -1 before a chain that begins at 0, and equals the size once NextObjective has
    // run past the end. An unset list entry gives none as well, so callers test the result.
    if (actualObjective < 0 || actualObjective >= static_cast<int32_t>(Objectives.size())) {
        return nullptr;
    }
    return Objectives[static_cast<size_t>(actualObjective)].get();
}

void VexObjectivesManager::NextObjective() {
    // Must come before the index changes: past the end of the list there is no current objective,
    // and the panel would stay up. It also cuts the panel short when the delay is the shorter
    // time.
    ActivateObjectiveCompleteHUD(false);
    // Set before ActivateObjective, because an objective that completes inside that call restarts
    // the delay by clearing this flag. Setting it afterwards would keep onFrame from starting the
    // next one.
    ObjectiveManagerActive = true;
    actualObjective += 1;
    if (actualObjective >= static_cast<int32_t>(Objectives.size())) {
        return;
    }
    VexObjective* objective = currentObjective();
    if (!objective) {
        rf::logWarning("Objective " + std::to_string(actualObjective) + " is not set");
        return;
    }
    objective->object().setActive(true);
    objective->ActivateObjective();
    // An objective with nothing to do is already complete: its panel would stay up during the
    // next delay (or for good after the last one).
    if (objective->objectiveActive && actualObjectivesHUD && missionTitle && missionDescription) {
        ActivateHUD(true);
    }
}

void VexObjectivesManager::ActivateHUD(bool active) {
    rf::SceneObject* panel = actualObjectivesHUD.get();
    if (!panel) {
        return;
    }
    VexObjective* objective = currentObjective();
    if (objective) {
        setText(missionTitle.get(), objective->missionTitle);
        setText(missionDescription.get(), objective->missionDescription);
    }
    panel->setActive(active);
    // Hiding the panel switches the countdown box off as well, and an untimed objective shows the
    // panel without it.
    ActivateTimer(active && objective && objective->useTimeLimit);
}

void VexObjectivesManager::ActivateTimer(bool active) {
    if (rf::SceneObject* timerBox = actualObjectivesTimerHUD.get()) {
        timerBox->setActive(active);
    }
}

void VexObjectivesManager::ShowTimer(const std::string& text) {
    setText(actualTimerHUD.get(), text);
}

void VexObjectivesManager::ActivateObjectiveCompleteHUD(bool active) {
    if (active) {
        complMissionHUDTimer = timeToShowCompleteMissionHUD;
    }
    // Set even without a panel or an objective, so the timing in onFrame starts and ends the same
    // way.
    complMissionHUDVisible = active;
    rf::SceneObject* panel = actualObjectiveCompleteHUD.get();
    VexObjective* objective = currentObjective();
    if (!panel || !objective) {
        return;
    }
    panel->setActive(active);
    // Written on each call that gets this far, so one objective's text does not linger for the
    // next one that has none.
    setText(panel, objective->missionCompleteText.empty() ? OriginalObjectiveCompleteText
                                                          : objective->missionCompleteText);
}

// Closes the current objective; Obj only goes into the log. A failure with no current objective
// counts as important. A failed unimportant objective moves the chain on like a success, but the
// complete panel stays off.
void VexObjectivesManager::ObjectiveComplete(const std::string& Obj, bool isComplete) {
    ActivateHUD(false);
    if (VexObjective* objective = currentObjective()) {
        objective->object().setActive(false);
    }
    sendMessageUpwards(combat::messages().updateLastPlayerPosObjective, 0);
    VexObjective* objective = currentObjective();
    if (!isComplete && (!objective || objective->isImportant)) {
        rf::logInfo("Objective failed " + Obj);
        // Returning here leaves ObjectiveManagerActive true for a running objective, so onFrame
        // starts nothing after a game over.
        sendMessageUpwards(combat::messages().gameOver);
        return;
    }
    rf::logInfo("Objective Complete " + Obj);
    ActivateObjectiveCompleteHUD(isComplete);
    InitNextObjective();
}

// Looks one ahead without moving the index. With three objectives, finishing 0 or 1 starts the
// delay again and finishing 2 sets allObjectivesClear.
void VexObjectivesManager::InitNextObjective() {
    if (actualObjective + 1 < static_cast<int32_t>(Objectives.size())) {
        InitializeManager();
    } else {
        rf::logInfo("All Objectives Compeleted");
        allObjectivesClear = true;
    }
}

}  // namespace modes
