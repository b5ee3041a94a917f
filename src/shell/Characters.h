#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// The character number (0 dog, 1 owl, 2 turtle, 3 cat) and what hangs on it: the pets' object
/// templates, the carousel's order and the keys that record a bought pet.
struct Characters {
    static constexpr int32_t Dog = 0;
    static constexpr int32_t Owl = 1;
    static constexpr int32_t Turtle = 2;
    static constexpr int32_t Cat = 3;
    /// The pet a child gets before choosing one.
    static constexpr int32_t Default = Cat;

    /// The character number of the pet in play; 0 until first set (the carousel and the stored
    /// "Character" at a scene's start set it).
    static inline int32_t current = 0;

    /// True for 0 to 3.
    [[nodiscard]] static bool isValid(int32_t number) noexcept;
    /// The room pet's template ("Dog", "Owl", "Turtle", "Cat"); nullopt for a number outside 0 to 3.
    [[nodiscard]] static std::optional<std::string> roomTemplate(int32_t number);
    /// The main menu's picture of the pet ("DogMenu" ...); nullopt for a number outside 0 to 3.
    [[nodiscard]] static std::optional<std::string> menuTemplate(int32_t number);
    /// The large pet's template ("DogVirtual" ...); nullopt for a number outside 0 to 3.
    [[nodiscard]] static std::optional<std::string> largePetTemplate(int32_t number);
    /// The number shown at a carousel position (0 cat, 1 dog, 2 owl, 3 turtle); nullopt outside 0 to 3.
    [[nodiscard]] static std::optional<int32_t> fromCarouselPosition(int32_t position);
    /// The carousel position that shows a number (the inverse of fromCarouselPosition).
    [[nodiscard]] static std::optional<int32_t> carouselPosition(int32_t number);
    /// The stored key that records the pet as bought ("Owl", "Turtle"); nullopt for the dog and the
    /// cat, which are always owned, and for numbers outside 0 to 3.
    [[nodiscard]] static std::optional<std::string> ownershipKey(int32_t number);

    /// The character number at a scene's start: the stored "Character", or the cat when it is
    /// absent (and then "Character" is written with 3 at once). Also stored in
    /// Characters::current. A stored value outside 0 to 3 counts as absent: one
    /// warning line, then the cat, and 3 stored.
    static int32_t takeStoredCharacter();
};

}  // namespace game
