/*
 * Builds the row of clones and runs the shop from frame to frame. A drag moves the row directly,
 * while a release or an arrow step picks a new currentCharacter and leaves the remaining travel to
 * the SnapAndRotate coroutine. The pair currentCharacter and lastCurrentCharacter is the shared
 * signal: while they differ, onFrame refreshes the buttons, and the end of a snap restarts the
 * turning. onStart has to build the row first, because the other methods work on its clones.
 */
#include "menus/character_scroller.h"

#include <algorithm>
#include <cmath>

#include "menus/character.h"
#include "menus/character_manager.h"
#include "menus/coin_manager.h"
#include "menus/menu_texts.h"
#include "mission/stored_progress.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

// Publishes settings, scene references and some working state under these names, with selectButon
// spelt as the member is. The clone list and the private display caches stay out, since they are
// filled at run time.
void CharacterScroller::describe(rf::TypeBuilder<CharacterScroller>& t) {
    t.field("minScale", &CharacterScroller::minScale);
    t.field("maxScale", &CharacterScroller::maxScale);
    t.field("characterSpace", &CharacterScroller::characterSpace);
    t.field("moveForwardAmount", &CharacterScroller::moveForwardAmount);
    t.field("swipeThresholdX", &CharacterScroller::swipeThresholdX);
    t.field("swipeThresholdY", &CharacterScroller::swipeThresholdY);
    t.field("rotateSpeed", &CharacterScroller::rotateSpeed);
    t.field("snapTime", &CharacterScroller::snapTime);
    t.field("resetRotateSpeed", &CharacterScroller::resetRotateSpeed);
    t.field("scrollSpeedFactor", &CharacterScroller::scrollSpeedFactor);
    t.field("centerPoint", &CharacterScroller::centerPoint);
    t.field("originalScale", &CharacterScroller::originalScale);
    t.field("originalRotation", &CharacterScroller::originalRotation);
    t.field("totalCoins", &CharacterScroller::totalCoins);
    t.field("priceText", &CharacterScroller::priceText);
    t.field("priceImg", &CharacterScroller::priceImg);
    t.field("selectButon", &CharacterScroller::selectButon);
    t.field("unlockButton", &CharacterScroller::unlockButton);
    t.field("lockButton", &CharacterScroller::lockButton);
    t.field("lockColor", &CharacterScroller::lockColor);
    t.field("startPos", &CharacterScroller::startPos).field("endPos", &CharacterScroller::endPos);
    t.field("startTime", &CharacterScroller::startTime);
    t.field("endTime", &CharacterScroller::endTime);
    t.field("isCurrentCharacterRotating", &CharacterScroller::isCurrentCharacterRotating);
    t.field("hasMoved", &CharacterScroller::hasMoved);
    t.field("audio", &CharacterScroller::audio).field("audioC", &CharacterScroller::audioC);
    t.op("UnlockButton", &CharacterScroller::UnlockButton);
    t.op("SelectButton", &CharacterScroller::SelectButton);
    t.op("Next", &CharacterScroller::Next).op("Previous", &CharacterScroller::Previous);
}

namespace {

// The shop's managers; false (with one warning) when one is missing from the scenes so far.
bool managersPresent() {
    if (CharacterManager::Instance && Kopa::CoinManager::Instance) {
        return true;
    }
    // onFrame asks again every frame, so an ordinary warning would repeat for as long as a manager
    // is absent.
    rf::logWarningOnce(
        "CharacterScroller: the shop needs a CharacterManager and a Kopa.CoinManager");
    return false;
}

}  // namespace

void CharacterScroller::onStart() {
    // Must come before buildRow, which already tints the locked clones with lockColor.
    lockColor.a = 0;
    if (!managersPresent()) {
        return;
    }
    buildRow();
    totalCoins->text =
        menus::coinsText(mission::readStored(mission::keys::kCoins, mission::defaults::kCoins));
    Kopa::CoinManager::Instance->Reset();
}

void CharacterScroller::buildRow() {
    const std::vector<rf::ObjectRef>& templates = CharacterManager::Instance->characters;
    // With an empty list last would be -1, and std::clamp requires a lower bound that does not
    // exceed the upper one.
    if (templates.empty()) {
        rf::logWarning("CharacterScroller: the character manager lists no characters");
        return;
    }
    const int last = static_cast<int>(templates.size()) - 1;
    // The stored index may not fit the list: with 5 templates a stored 7 becomes 4 and a stored -1
    // becomes 0.
    const int current = std::clamp(CharacterManager::Instance->CurrentCharacterIndex(), 0, last);
    const rf::Quat rest = rf::Quat::euler(originalRotation);
    for (int i = 0; i <= last; ++i) {
        rf::SceneObject& clone = rf::instantiate(*templates[size_t(i)], centerPoint, rest);
        Character* character = clone.getComponent<Character>();
        if (character) {
            // This number is what SelectButton stores later, so it has to equal the template's
            // place in the list.
            character->characterSequenceNumber = i;
        } else {
            rf::logWarning("CharacterScroller: the template \"" + clone.name() +
                           "\" has no Character");
        }
        // A clone without a Character is listed too, which keeps list positions equal to template
        // indices.
        listCharacter.push_back(clone.ref());
        clone.transform().setLocalScale(originalScale);
        // With a spacing of 3 and current = 2, clones 0 to 4 stand at -6, -3, 0, 3 and 6 from the
        // centre.
        clone.transform().setPosition(centerPoint +
                                      rf::Vec3{characterSpace * float(i - current), 0, 0});
        if (character) {
            character->setTint(character->IsUnlocked() ? rf::Color::white() : lockColor);
        }
        clone.setParent(&object(), true);
    }
    currentCharacter = listCharacter[size_t(current)];
    // Gives the centred clone the pose MoveAndScale computes at distance 0, so the first drag
    // continues from it without a jump.
    rf::Transform& centred = currentCharacter->transform();
    centred.setLocalScale(originalScale * maxScale);
    centred.setPosition(centred.position() + rf::Vec3{0, 0, moveForwardAmount});
    // A null value differs from the centred clone, which makes onFrame set the buttons from the
    // first frame on.
    lastCurrentCharacter = nullptr;
    StartRotateCurrentCharacter();
}

void CharacterScroller::onFrame() {
    if (!managersPresent()) {
        return;
    }
    // The pointer comes first, so a release that changes the centred clone shows its price and
    // buttons in the same frame.
    followPointer();
    showCoins();
    showPrice();
    if (currentCharacter != lastCurrentCharacter) {
        showButtons();
    }
}

void CharacterScroller::followPointer() {
    const rf::PrimaryPointer pointer = rf::Input::primaryPointer();
    if (pointer.pressed) {
        startPos = pointer.position;
        startTime = rf::Time::time();
        hasMoved = false;
    } else if (pointer.held) {
        endPos = pointer.position;
        endTime = rf::Time::time();
        // Distances count from startPos, which advances only with a counted step, so slow travel
        // adds up: at 2 pixels a frame and a threshold of 5, every third frame makes a step.
        const float dx = std::fabs(startPos.x - endPos.x);
        const float elapsed = endTime - startTime;
        // No time has passed at time scale 0: the step waits for a frame that has some.
        if (dx >= swipeThresholdX && std::fabs(startPos.y - endPos.y) <= swipeThresholdY &&
            elapsed > 0) {
            hasMoved = true;
            // Stopping clears the flag, so the turn back to rest starts once per drag and not at
            // every step.
            if (isCurrentCharacterRotating) {
                StopRotateCurrentCharacter(true);
            }
            // The row follows the finger: from 400 to 380 pixels the difference is 20 and the row
            // goes left.
            const rf::Vec3 direction =
                startPos.x - endPos.x >= 0 ? rf::Vec3::left() : rf::Vec3::right();
            // Example: 60 pixels in 0.02 s are 3000 pixels per second, so speed is 300; a factor
            // of 0.25 and a frame of 0.02 s then move the row 1.5 units.
            const float speed = (dx / elapsed) / 10;
            moveRow(direction * (speed * scrollSpeedFactor * rf::Time::deltaTime()));
            startPos = endPos;
            startTime = endTime;
        }
    }
    // A press that never scrolled the row leaves the centred character as it is.
    if (pointer.released && hasMoved) {
        // Saved before the search replaces it. If the same clone is nearest again, both references
        // are equal and the buttons need no refresh.
        lastCurrentCharacter = currentCharacter;
        currentCharacter = FindCharacterNearestToCenter();
        if (currentCharacter) {
            // The signed distance brings the clone to the centre: one standing 1.2 to the right
            // gives -1.2, so the row moves left.
            snap_ = startCoroutine(
                SnapAndRotate(centerPoint.x - currentCharacter->transform().position().x));
        }
    }
}

void CharacterScroller::Next() {
    step(1);
}

void CharacterScroller::Previous() {
    step(-1);
}

void CharacterScroller::step(int direction) {
    // A snap in progress still moves the whole row, and a second one would add its own travel to
    // it.
    if (snap_.isRunning()) {
        return;
    }
    const auto at = std::find(listCharacter.begin(), listCharacter.end(), currentCharacter);
    if (at == listCharacter.end()) {
        return;
    }
    // The iterator difference is signed, so stepping back from the first clone gives -1 and is
    // caught by the range test.
    const auto index = (at - listCharacter.begin()) + direction;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(listCharacter.size())) {
        return;
    }
    rf::SceneObject* target = listCharacter[size_t(index)].get();
    if (target == nullptr) {
        return;
    }
    // Has to run before currentCharacter changes, because the turn back to rest is started for
    // whichever clone is current.
    if (isCurrentCharacterRotating) {
        StopRotateCurrentCharacter(true);
    }
    lastCurrentCharacter = currentCharacter;
    currentCharacter = target;
    snap_ = startCoroutine(SnapAndRotate(centerPoint.x - target->transform().position().x));
}

// Applies one vector to every live clone, which keeps their spacing along x; destroyed clones are
// skipped.
void CharacterScroller::moveRow(rf::Vec3 moveVector) {
    for (const rf::ObjectRef& clone : listCharacter) {
        if (rf::SceneObject* o = clone.get()) {
            MoveAndScale(o->transform(), moveVector);
        }
    }
}

// Callers ask every frame, so the state is compared first and setActive runs only on a real
// change. An unset element is ignored.
void CharacterScroller::show(const rf::Component* element, bool visible) {
    if (element && element->object().activeSelf() != visible) {
        element->object().setActive(visible);
    }
}

void CharacterScroller::showCoins() {
    const int coins = Kopa::CoinManager::Instance->Coins;
    // coinsShown_ forces the first write even when the balance is 0, the initial value of
    // shownCoins_.
    if (!coinsShown_ || coins != shownCoins_) {
        totalCoins->text = menus::coinsText(coins);
        shownCoins_ = coins;
        coinsShown_ = true;
    }
}

void CharacterScroller::showPrice() {
    const rf::SceneObject* centred = currentCharacter.get();
    const Character* character = centred ? centred->getComponent<Character>() : nullptr;
    if (!character) {
        return;
    }
    const bool priced = !character->isFree;
    show(priceText.get(), priced);
    show(priceImg.get(), priced);
    // The cached price survives a free character: going from 500 to a free one and back to 500
    // only shows the old text again.
    if (priced && (!priceShown_ || shownPrice_ != character->price)) {
        priceText->text = std::to_string(character->price);
        shownPrice_ = character->price;
        priceShown_ = true;
    }
}

void CharacterScroller::showButtons() {
    const rf::SceneObject* centred = currentCharacter.get();
    const Character* character = centred ? centred->getComponent<Character>() : nullptr;
    if (!character) {
        return;
    }
    if (!character->IsUnlocked()) {
        // Exact money is enough: 500 coins against a price of 500 offer the unlock button.
        const bool affordable = Kopa::CoinManager::Instance->Coins >= character->price;
        show(selectButon.get(), false);
        show(unlockButton.get(), affordable);
        show(lockButton.get(), !affordable);
    } else {
        show(unlockButton.get(), false);
        show(lockButton.get(), false);
        show(selectButon.get(), true);
    }
}

void CharacterScroller::UnlockButton() {
    Character* character = currentCharacter->getComponent<Character>();
    // When Unlock() returns false, tint and buttons stay as they were. On success the buttons are
    // switched here, since onFrame skips showButtons while the current and last characters are
    // equal.
    if (character && character->Unlock()) {
        character->setTint(rf::Color::white());
        show(unlockButton.get(), false);
        show(selectButon.get(), true);
    }
}

void CharacterScroller::SelectButton() {
    audio->playOneShot(audioC);
    const Character* character = currentCharacter->getComponent<Character>();
    // A clone without a Character selects index 0.
    const int index = character ? character->characterSequenceNumber : 0;
    CharacterManager::Instance->setCurrentCharacterIndex(index);
    mission::writeStored(mission::keys::kPlayer, index);
    startCoroutine(Exit());
}

rf::Task CharacterScroller::Exit() {
    // Only this coroutine waits; SelectButton has already returned and the shop's frames go on
    // until the load is requested.
    co_await rf::waitSeconds(1);
    rf::Engine::get().requestLoad(mission::scenes::kMenu);
}
