// CharacterScroller: the shop screen. At start it clones every character template of the
// CharacterManager into a row along x (characterSpace apart, centred on the stored current
// index, clamped to the list), enlarges the centred one (maxScale), moves it moveForwardAmount
// along +z and turns it at rotateSpeed degrees per second. Locked characters get lockColor as
// tint, unlocked ones white (see character.h).
//
// Swipes follow the primary pointer (the mouse, or on a touch screen the first finger). Each
// frame the pointer is held, a step counts when the pointer has moved at least swipeThresholdX
// pixels sideways and at most swipeThresholdY pixels up or down since the press or the last
// counted step: the row moves by the finger's speed (pixels per second / 10) × scrollSpeedFactor
// × frame time, each clone growing and coming forward as it nears the centre. On release after a
// swipe the clone nearest the centre snaps there in snapTime seconds (playing the sound manager's
// tick once) and turns.
//
// Each frame it shows the coins, the centred character's price (unless it is free), and, when
// the centred character changed, the buttons: select for an unlocked character, unlock when the
// coins suffice, else the lock indicator. UnlockButton buys the centred character; SelectButton
// stores its index under "KOPA_CURRENT_CHARACTER" and "Player" and loads "Menu" one second later.
//
// Needs CharacterManager.Instance and Kopa::CoinManager.Instance when it starts (they are placed
// in an earlier scene or in the shop scene itself). By name: UnlockButton, SelectButton, and
// Next / Previous (the arrow buttons, for a gamepad's focus or a tap): the row snaps to the
// neighbour on that side, unless a snap is still running or the row ends there.
#pragma once

#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

class CharacterScroller : public rf::Component {
  public:
    float minScale = 1;               // scale factor away from the centre
    float maxScale = 1.5f;            // scale factor of the centred character
    float characterSpace = 3;         // world units between neighbours along x, > 0
    float moveForwardAmount = 2;      // +z offset of the centred character, world units
    float swipeThresholdX = 5;        // least sideways travel of a step, pixels
    float swipeThresholdY = 30;       // most vertical travel of a step, pixels
    float rotateSpeed = 30;           // turning of the centred character, degrees per second
    float snapTime = 0.3f;            // duration of a snap, seconds, > 0
    float resetRotateSpeed = 180;     // turning back to rest, degrees per second, > 0
    float scrollSpeedFactor = 0.25f;  // finger speed to scroll speed
    rf::Vec3 centerPoint;             // world position of the centre slot
    rf::Vec3 originalScale = rf::Vec3::one();  // base scale of every clone
    rf::Vec3 originalRotation;                 // rest rotation of every clone, Euler degrees
    rf::Ref<rf::UiText> totalCoins;
    rf::Ref<rf::UiText> priceText;
    rf::Ref<rf::UiImage> priceImg;  // the coin icon beside the price
    rf::Ref<rf::UiButton> selectButon;
    rf::Ref<rf::UiButton> unlockButton;
    rf::Ref<rf::UiButton> lockButton;          // the locked indicator (not enough coins)
    rf::Color lockColor = rf::Color::black();  // tint of locked characters; alpha set to 0 at start
    std::vector<rf::ObjectRef> listCharacter;  // the clones, in index order
    rf::ObjectRef currentCharacter;            // the centred clone
    rf::ObjectRef lastCurrentCharacter;        // the one centred before the last release
    rf::CoroutineHandle rotateCoroutine;       // the running turn sequence
    rf::Vec2 startPos, endPos;                 // pointer pixels at the start and end of a step
    float startTime = 0, endTime = 0;          // their times, seconds since start-up
    bool isCurrentCharacterRotating = false;
    bool hasMoved = false;           // the current press has scrolled the row
    rf::Ref<rf::AudioSource> audio;  // plays the select sound
    rf::AudioClipRef audioC;         // the select sound

    void UnlockButton();
    void SelectButton();
    void Next();
    void Previous();

    void MoveAndScale(rf::Transform& tf, rf::Vec3 moveVector);
    rf::SceneObject* FindCharacterNearestToCenter() const;
    rf::Task SnapAndRotate(float snapDistance);
    void StartRotateCurrentCharacter();
    void StopRotateCurrentCharacter(bool resetRotation);
    rf::Task CRRotateCharacter(rf::ObjectRef charTf);
    rf::Task CRResetCharacterRotation(rf::ObjectRef charTf);
    rf::Task Exit();

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<CharacterScroller>& t);

  private:
    void buildRow();
    void followPointer();
    void moveRow(rf::Vec3 moveVector);
    void showCoins();
    void showPrice();
    void showButtons();
    void step(int direction);
    static void show(const rf::Component* element, bool visible);

    rf::CoroutineHandle snap_;
    int shownCoins_ = 0;
    bool coinsShown_ = false;
    int shownPrice_ = 0;
    bool priceShown_ = false;
};
