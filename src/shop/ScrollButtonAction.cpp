#include "shop/ScrollButtonAction.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "activities/ObjectMotion.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UIRoot.h"
#include "rooms/RoomUIManager.h"
#include "services/remoteAds.h"
#include "shell/Characters.h"
#include "shell/Coins.h"
#include "shell/Guards.h"
#include "shell/InGameSoundManager.h"
#include "shell/PopupPanel.h"
#include "shell/SettingKeys.h"
#include "shell/SoundSetting.h"

namespace game {

namespace {

// The widgets' screen width outside any UI root.
constexpr float kDefaultScreenWidth = 720.0f;
// The pages that sell their pet.
constexpr int32_t kOwlPage = 2;
constexpr int32_t kTurtlePage = 3;

// The count-down of the balance label: it stands still for 0.6 s counted in frames of 0.02, then
// takes a twentieth of the price off each frame.
constexpr float kFrameStep = 0.02f;
constexpr float kStandStill = 0.6f;
constexpr int32_t kCountDownSteps = 20;

const char* const kAskToBuy = "Do you want to buy the character?";
const char* const kNotEnough = "You do not have enough coins to buy the character!";
const char* const kOwlBought = "Owl Purchased Successfully";
const char* const kTurtleBought = "Turtle Purchased Successfully";

// Where a pet chosen in a room stands (world positions).
constexpr glm::vec3 kBathroomPlace{1.72f, -4.31f, 1.0f};
constexpr glm::vec3 kPlaygroundPlace{0.0f, -1.65f, 0.0f};
constexpr glm::vec3 kGymPlace{0.0f, -2.1f, 0.5f};
// The bathroom door, raised and stretched for the pets taller than it (as the room's set-up does).
constexpr float kRaisedDoorY = 1.68f;
constexpr float kRaisedDoorScaleY = 1.28f;

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
};
// How a pet chosen in the bedroom lies in bed, by character number.
constexpr std::array<Pose, 4> kBedroomPoses = {{
    {{-0.86f, 1.2f, 2.350002f}, {-62.00067f, 152.1f, 38.81095f}},                  // dog
    {{-0.3f, 0.1800001f, 2.74f}, {0.0f, 110.0f, 0.0f}},                            // owl
    {{0.2000238f, -1.049997f, 1.459999f}, {6.460573f, 83.97687f, 30.85513f}},      // turtle
    {{-0.856347f, 0.730195f, 2.74f}, {-33.49133f, 105.4364f, -12.82684f}},         // cat
}};

const std::string& sceneName() { return ph::Engine::get().scenes().activeSceneName(); }

void setShown(const ph::Handle<ph::GameObject>& object, bool shown) {
    if (ph::GameObject* o = object.get()) o->setActive(shown);
}

void raiseBathroomDoor(ph::GameObject& door) {
    ph::Transform& t = door.transform();
    glm::vec3 p = t.position();
    p.y = kRaisedDoorY;
    t.setPosition(p);
    glm::vec3 s = t.localScale();
    s.y = kRaisedDoorScaleY;
    t.setLocalScale(s);
    if (auto* motion = door.getComponent<ObjectMotion>()) motion->myOriginalPos = t.position();
}

// The price and the stored key of a page that sells its pet.
struct Offer {
    int32_t price;
    const char* key;
    const char* bought;
};

}  // namespace

void ScrollButtonAction::fields(ph::Fields& f) {
    f("springStrength", springStrength)("moveToElement", moveToElement)("owlCost", owlCost)("turtleCost", turtleCost);
    f("rightButton", rightButton)("leftButton", leftButton)("playBtn", playBtn)("buyBtn", buyBtn);
    f("myCoinsLabel", myCoinsLabel);
}

void ScrollButtonAction::methods(ph::MethodTable& m) {
    m.add("NextPage", &ScrollButtonAction::NextPage)
        .add("PreviousPage", &ScrollButtonAction::PreviousPage)
        .add("Play", &ScrollButtonAction::Play)
        .add("Purchase", &ScrollButtonAction::Purchase)
        .add("Close", &ScrollButtonAction::Close);
}

void ScrollButtonAction::onEnable() {
    showBalance();
    // A window resized since the last opening: the pages take the new width, on the same page.
    if (started())
        if (ph::Grid* cells = grid.get(); cells && cells->cellWidth != screenWidth()) {
            layOutPages();
            if (ph::ScrollView* view = scrollView.get())
                view->moveTo(startingScrollPosition + glm::vec3(-cells->cellWidth * float(CountClick), 0, 0), 0.0f);
        }
}

void ScrollButtonAction::start() {
    showBalance();
    CountClick = 0;
    if (ph::GameObject* ui = ph::Engine::get().world().find("UI Root")) uiManager = ui->getComponent<RoomUIManager>();
    setShown(buyBtn, false);

    scrollView = gameObject().getComponentInParent<ph::ScrollView>();
    grid = gameObject().getComponent<ph::Grid>();
    if (!grid) {
        // Without its grid the pages are not laid out: it says so, and paging moves nothing.
        const std::string text = "the carousel " + gameObject().path() + " has no grid";
        ph::Engine::get().log().warning(text);
    }
    layOutPages();
    NoOfScroll = static_cast<int32_t>(gameObject().childCount()) - 1;
    if (ph::ScrollView* view = scrollView.get()) startingScrollPosition = view->panel().transform().localPosition();

    moveToPage(moveToElement);
    CountClick = moveToElement;

    if (!hasManyPages() && rightButton) {
        setShown(rightButton, false);
        setShown(leftButton, false);
    }
    if (CountClick == 0) setShown(leftButton, false);
    // A first page that sells its pet shows its buy button rather than a play button.
    UseOrPurchase();
}

void ScrollButtonAction::update() {
    if (!ph::Input::backKeyDown()) return;
    // A popup over the carousel takes the key and closes itself (before or after this runs); the
    // carousel stays. It closes under the coins panel's guard: no loading panel, no popup.
    if (!ph::Input::get().backKeyTaken() && Guards::coinsPanelClose()) Close();
}

// ---- Paging

void ScrollButtonAction::NextPage() {
    if (CountClick >= NoOfScroll || !Guards::carouselArrows()) return;
    ++CountClick;
    UseOrPurchase();
    RightScroll();
}

void ScrollButtonAction::PreviousPage() {
    if (CountClick <= 0 || !Guards::carouselArrows()) return;
    --CountClick;
    UseOrPurchase();
    LeftScroll();
}

void ScrollButtonAction::RightScroll() {
    moveToPage(CountClick);
    setShown(rightButton, CountClick < NoOfScroll);
    if (hasManyPages() && CountClick > 0) setShown(leftButton, true);
}

void ScrollButtonAction::LeftScroll() {
    moveToPage(CountClick);
    setShown(leftButton, CountClick > 0);
    if (hasManyPages()) setShown(rightButton, true);
}

void ScrollButtonAction::MoveBy(const glm::vec3& target) {
    if (ph::ScrollView* view = scrollView.get()) view->moveTo(startingScrollPosition + target, springStrength);
}

void ScrollButtonAction::moveToPage(int32_t number) { MoveBy({-cellWidth() * float(number), 0.0f, 0.0f}); }

void ScrollButtonAction::layOutPages() {
    ph::Grid* cells = grid.get();
    if (!cells) return;
    cells->cellWidth = screenWidth();
    cells->reposition();
}

float ScrollButtonAction::screenWidth() const {
    // One page a screen: the screen's width in the widgets' own units, whatever the window's size.
    const ph::UIRoot* root = gameObject().getComponentInParent<ph::UIRoot>();
    return root ? root->virtualScreenSize().x : kDefaultScreenWidth;
}

float ScrollButtonAction::cellWidth() const {
    if (const ph::Grid* cells = grid.get()) return cells->cellWidth;
    return 0.0f;
}

// ---- Buying

void ScrollButtonAction::UseOrPurchase() {
    const std::optional<int32_t> number = Characters::fromCarouselPosition(CountClick);
    const std::optional<std::string> key = number ? Characters::ownershipKey(*number) : std::nullopt;
    if (!key || ph::Settings::get().hasKey(*key)) {
        setShown(buyBtn, false);
        setShown(playBtn, true);
        return;
    }
    setShown(buyBtn, true);
    if (ph::GameObject* buy = buyBtn.get())
        if (auto* price = buy->getComponentInChildren<ph::Label>(true))
            price->text = std::to_string(CountClick == kTurtlePage ? turtleCost : owlCost);
    setShown(playBtn, false);
}

void ScrollButtonAction::Purchase() {
    RoomUIManager* ui = uiManager.get();
    if (!ui) return;
    ui->ActivatePopup(kAskToBuy, true);
    ph::GameObject* panel = ui->popUpPanel.get();
    auto* popup = panel ? panel->getComponent<PopupPanel>() : nullptr;
    ph::GameObject* ok = popup ? popup->okButton.get() : nullptr;
    if (auto* button = ok ? ok->getComponent<ph::Button>() : nullptr) {
        button->onClick.clear();
        button->onClick.add([this] { BuyCharacter(); }, this);
    }
}

void ScrollButtonAction::BuyCharacter() {
    RoomUIManager* ui = uiManager.get();
    if (ph::GameObject* panel = ui ? ui->popUpPanel.get() : nullptr) panel->setActive(false);
    std::optional<Offer> offer;
    if (CountClick == kTurtlePage) offer = Offer{turtleCost, keys::Turtle, kTurtleBought};
    else if (CountClick == kOwlPage) offer = Offer{owlCost, keys::Owl, kOwlBought};
    if (!offer) return;
    const int32_t balance = Coins::balance();
    if (balance <= offer->price) {
        if (ui) ui->ActivatePopup(kNotEnough, false);
        return;
    }
    // One count-down on the label at a time: a second purchase takes over from the first.
    if (countDown.valid()) stopRoutine(countDown);
    countDown = startRoutine(DecrementCoins(balance, offer->price));
    Coins::add(-int64_t{offer->price});
    ph::Settings::get().setInt(offer->key, 1);
    if (ui) ui->ActivatePopup(offer->bought, false);
    UseOrPurchase();
}

ph::Routine ScrollButtonAction::DecrementCoins(int32_t myCoins, int32_t amountDecreased) {
    // Counted in single precision, as the label has always been; a price under twenty still
    // takes a coin a frame, so that the count-down ends.
    const float step = float(std::max(1, amountDecreased / kCountDownSteps));
    const float finalValue = float(myCoins) - float(amountDecreased);
    float shown = float(myCoins);
    float timer = 0.0f;
    if (finalValue >= shown) {
        showBalance();
        co_return;
    }
    while (timer < kStandStill) {
        timer += kFrameStep;
        co_await ph::nextFrame();
    }
    for (;;) {
        shown -= step;
        if (ph::Label* label = myCoinsLabel.get()) label->text = std::to_string(static_cast<long long>(shown));
        co_await ph::nextFrame();
        if (shown <= finalValue) break;
    }
    showBalance();
}

void ScrollButtonAction::showBalance() {
    if (ph::Label* label = myCoinsLabel.get()) label->text = std::to_string(Coins::balance());
}

// ---- Choosing

void ScrollButtonAction::Play() {
    if (remoteAds* ads = remoteAds::Instance()) ads->showInterr();
    const std::optional<int32_t> number = Characters::fromCarouselPosition(CountClick);
    if (!number) return;  // a page past the four pets (the grid holds more pages than pets)
    characterNo = *number;
    ph::Settings::get().setInt(keys::Character, characterNo);
    putPetInRoom(characterNo);
}

void ScrollButtonAction::Close() { putPetInRoom(characterNo); }

void ScrollButtonAction::putPetInRoom(int32_t number) {
    ph::GameObject* pet = nullptr;
    if (const std::optional<std::string> templateName = Characters::roomTemplate(number))
        pet = ph::Engine::get().scenes().instantiate(*templateName);
    const bool inBedroom = sceneName() == "BedRoom";
    if (pet && inBedroom) {
        const Pose& pose = kBedroomPoses[static_cast<size_t>(number)];
        pet->transform().setPosition(pose.position);
        pet->transform().setEulerAngles(pose.euler);
    }
    if (AnimationHandler* room = AnimationHandler::_instance.get()) {
        setShown(room->mainScreenPanel, true);
        if (ph::GameObject* old = room->myCharacter.get(); old && old != pet) ph::Engine::get().world().destroy(*old);
        room->myCharacter = pet;
        room->myCharacterDetectActions = pet ? pet->getComponent<DetectActions>() : nullptr;
        room->suspendActions = false;
        room->isSoapOnBody = false;
        if (pet) placeForRoom(*room, *pet, number);
        room->RemoveExtraButtons();
        room->coinsPanelActive = false;
    }
    if (ph::GameObject* root = carouselRoot()) root->setActive(false);
}

void ScrollButtonAction::placeForRoom(AnimationHandler& room, ph::GameObject& pet, int32_t number) {
    const std::string& scene = sceneName();
    if (scene == "BathRoom") {
        pet.transform().setPosition(kBathroomPlace);
        room.characterGeneralPosInBathRoom = pet.transform().position();
        if (number != Characters::Cat)
            if (ph::GameObject* door = room.door.get()) raiseBathroomDoor(*door);
    } else if (scene == "BedRoom") {
        if (auto* clips = pet.getComponent<ph::ClipPlayer>()) clips->play("Sleep");
        if (ph::GameObject* lamp = room.bedroomLight.get())
            if (auto* light = lamp->getComponent<ph::Light>()) light->intensity = 0.0f;
        // The light button and the bed follow the lamp, as when the pet falls asleep by itself.
        if (RoomUIManager* ui = uiManager.get()) ui->ChangeLightSprites();
        if (ph::ParticleSystem* z = room.sleepParticles.get()) {
            z->gameObject().setActive(true);
            z->play();
        }
        room.StopRecording();
        ph::AudioSource* source = room.soundSource();
        InGameSoundManager* sounds = InGameSoundManager::_instance.get();
        if (SoundSetting::playsSound() && source && sounds) {
            source->setClip(sounds->snoring);
            source->setLoop(true);
            source->play();
        }
    } else if (scene == "PlayGround") {
        // The playground's smaller pet is the room's start's: a pet chosen here keeps its size.
        pet.transform().setPosition(kPlaygroundPlace);
        room.characterPosInPlayground = pet.transform().position();
    } else if (scene == "Gym") {
        pet.transform().setPosition(kGymPlace);
    }
}

ph::GameObject* ScrollButtonAction::carouselRoot() const {
    ph::GameObject* view = gameObject().parent();
    return view ? view->parent() : nullptr;
}

bool ScrollButtonAction::show() {
    ph::GameObject* root = carouselRoot();
    if (!root) return false;
    root->setActive(true);
    return true;
}

}  // namespace game
