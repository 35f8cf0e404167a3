// VexObjectivesManager: runs a level's chain of objectives. It sits on the game setup's object,
// activates the objectives one after another, each after delayTimer seconds, shows the mission
// panel (title, description and, for a timed objective, a countdown) and, after a success, the
// objective-complete panel for timeToShowCompleteMissionHUD seconds. A failed important
// objective sends "GameOver" upwards; when the last objective is done allObjectivesClear is set,
// which opens the level's end zones. An empty chain never reports all clear.
//
// Both panels are cloned from templates below the manager's object at creation: the mission
// panel "ObjectivesHUD" with "WeaponBackground" -> "MissionTitle", "MissionDescription" and
// "TimerBlackBox" -> "Timer"; the complete panel "ObjectivesCompleteHUD" with a text child.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexObjective;

class VexObjectivesManager : public rf::Component {
  public:
    bool ObjectiveManagerActive = false;  // an objective is running (the delay is over)
    float delayTimer = 3;                 // seconds before each objective
    float actualTimer = 0;                // remaining delay, seconds
    bool delayTimerActive = false;
    float timeToShowCompleteMissionHUD = 2;  // seconds the complete panel stays
    float complMissionHUDTimer = 0;          // remaining panel time, seconds
    bool complMissionHUDVisible = false;
    int32_t startingObjective = 0;  // first objective index (the continue point)
    int32_t actualObjective = -1;   // current objective index
    bool allObjectivesClear = false;
    std::vector<rf::Ref<VexObjective>> Objectives;  // the chain, in order
    rf::ObjectRef objectivesHUD;                    // template of the mission panel
    rf::ObjectRef objectiveCompleteHUD;             // template of the complete panel
    rf::ObjectRef actualObjectivesHUD;
    rf::ObjectRef actualObjectivesTimerHUD;
    rf::ObjectRef actualTimerHUD;
    rf::ObjectRef actualObjectiveCompleteHUD;
    std::string OriginalObjectiveCompleteText;
    rf::ObjectRef missionTitle;
    rf::ObjectRef missionDescription;

    void InitializeManager();
    void NextObjective();
    void InitNextObjective();
    void ObjectiveComplete(const std::string& Obj, bool isComplete);
    void ActivateHUD(bool active);
    void ActivateTimer(bool active);
    void ActivateObjectiveCompleteHUD(bool active);

    // The objective at actualObjective, or none.
    VexObjective* currentObjective() const;
    // Writes the countdown text of the mission panel.
    void ShowTimer(const std::string& text);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexObjectivesManager>& t);
};

}  // namespace modes
