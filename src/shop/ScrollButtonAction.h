#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "shell/Characters.h"
#include "shell/PetCarousel.h"

namespace ph {
class Grid;
class Label;
class ScrollView;
}  // namespace ph

namespace game {

class AnimationHandler;
class RoomUIManager;

/// The character carousel of every room, on the grid whose children are its pages (cat, dog, owl,
/// turtle, one screen wide each). The arrows page through it; on a free or bought pet's page the
/// play button puts that pet into the room and closes the carousel, on the owl's or the turtle's
/// page until it is bought the buy button shows its price and sells it for coins after a
/// question. The carousel's root is the object two levels above the grid (grid, scroll view,
/// root); the controller's character selection opens it.
class ScrollButtonAction : public ph::Behaviour, public PetCarousel {
public:
    /// The character number of the pet in play (0 dog, 1 owl, 2 turtle, 3 cat): Characters::current,
    /// kept in the shell, which every room's code sees.
    static inline int32_t& characterNo = Characters::current;

    // ---- Authored.
    float springStrength = 8.0f;  ///< how fast the strip springs to a page (per second)
    int32_t moveToElement = 0;    ///< the page shown first
    int32_t owlCost = 0;          ///< coins
    int32_t turtleCost = 0;       ///< coins
    ph::Handle<ph::GameObject> rightButton;  ///< the arrows; either may be absent
    ph::Handle<ph::GameObject> leftButton;
    ph::Handle<ph::GameObject> playBtn;      ///< play with the pet of the page
    ph::Handle<ph::GameObject> buyBtn;       ///< buy it; a label among its children shows the price
    ph::Handle<ph::Label> myCoinsLabel;      ///< the coin balance

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void onEnable() override;
    void start() override;
    void update() override;

    /// Right arrow: the next page (not past the last, not while a popup is up).
    void NextPage();
    /// Left arrow: the page before (not before the first, not while a popup is up).
    void PreviousPage();
    /// Play button: the pet of the page comes into the room and the carousel closes.
    void Play();
    /// Buy button: asks whether to buy the pet of the page; its OK buys it.
    void Purchase();
    /// Close button and back key: the pet the child had comes back and the carousel closes.
    void Close();

    /// The page shown now.
    [[nodiscard]] int32_t page() const noexcept { return CountClick; }
    /// The carousel's root (two levels above the grid), or nullptr in a scene without that nesting.
    [[nodiscard]] ph::GameObject* carouselRoot() const;
    /// Shows the carousel (its root); false in a scene without that nesting.
    bool show() override;

private:
    void BuyCharacter();
    void UseOrPurchase();
    void RightScroll();
    void LeftScroll();
    void MoveBy(const glm::vec3& target);
    ph::Routine DecrementCoins(int32_t myCoins, int32_t amountDecreased);

    void layOutPages();
    void moveToPage(int32_t number);
    void putPetInRoom(int32_t number);
    void placeForRoom(AnimationHandler& room, ph::GameObject& pet, int32_t number);
    void showBalance();
    [[nodiscard]] float cellWidth() const;
    [[nodiscard]] float screenWidth() const;
    [[nodiscard]] bool hasManyPages() const noexcept { return NoOfScroll > 0; }

    ph::Handle<ph::ScrollView> scrollView;
    ph::Handle<ph::Grid> grid;
    int32_t NoOfScroll = 0;
    glm::vec3 startingScrollPosition{0.0f};
    int32_t CountClick = 0;
    ph::Handle<RoomUIManager> uiManager;
    /// The count-down on the label; a new purchase replaces it.
    ph::RoutineHandle countDown;
};

}  // namespace game
