/*
 * Translates a pet's number into template names, its carousel position and its ownership key, and
 * reads the stored choice. The lookups return an empty optional for a number they do not know,
 * while takeStoredCharacter repairs the setting instead.
 */
#include "shell/Characters.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "shell/SettingKeys.h"

namespace game {

namespace {

// Indexed by the pet's number, as is the table below: 0 is "Dog", 3 is "Cat". Reordering the
// entries would change which pet a stored number means.
constexpr std::array<const char*, 4> kRoomTemplates = {"Dog", "Owl", "Turtle", "Cat"};
constexpr std::array<const char*, 4> kLargePetTemplates = {"DogVirtual", "OwlVirtual", "TurtleVirtual", "CatVirtual"};
// The carousel opens on the cat, then the dog, the owl and the turtle.
constexpr std::array<int32_t, 4> kNumberAtCarouselPosition = {Characters::Cat, Characters::Dog, Characters::Owl,
                                                              Characters::Turtle};

}  // namespace

// Guards the unchecked indexing in the template lookups, so the 4 has to match the length of both
// tables.
bool Characters::isValid(int32_t number) noexcept { return number >= 0 && number < 4; }

std::optional<std::string> Characters::roomTemplate(int32_t number) {
    if (!isValid(number)) return std::nullopt;
    return kRoomTemplates[static_cast<size_t>(number)];
}

std::optional<std::string> Characters::menuTemplate(int32_t number) {
    if (!isValid(number)) return std::nullopt;
    // Built from the room name: 1 gives "OwlMenu".
    return std::string(kRoomTemplates[static_cast<size_t>(number)]) + "Menu";
}

std::optional<std::string> Characters::largePetTemplate(int32_t number) {
    if (!isValid(number)) return std::nullopt;
    return kLargePetTemplates[static_cast<size_t>(number)];
}

std::optional<int32_t> Characters::fromCarouselPosition(int32_t position) {
    if (position < 0 || position >= static_cast<int32_t>(kNumberAtCarouselPosition.size())) return std::nullopt;
    return kNumberAtCarouselPosition[static_cast<size_t>(position)];
}

std::optional<int32_t> Characters::carouselPosition(int32_t number) {
    // Searches the carousel table backwards, from number to position, so the two directions cannot
    // disagree.
    for (size_t i = 0; i < kNumberAtCarouselPosition.size(); ++i)
        if (kNumberAtCarouselPosition[i] == number) return static_cast<int32_t>(i);
    return std::nullopt;
}

std::optional<std::string> Characters::ownershipKey(int32_t number) {
    if (number == Owl) return std::string(keys::Owl);
    if (number == Turtle) return std::string(keys::Turtle);
    // Empty for the dog and the cat, and equally for an invalid number.
    return std::nullopt;
}

int32_t Characters::takeStoredCharacter() {
    ph::Settings& settings = ph::Settings::get();
    // The key is tested first so that a missing choice is not reported as a damaged one.
    if (settings.hasKey(keys::Character) && !isValid(settings.getInt(keys::Character))) {
        // Only a damaged or hand-edited file holds such a number; left as it is, no scene would
        // ever show a pet again. Writing the cat back means it is reported this once.
        ph::Engine::get().log().warning("stored \"Character\" " + std::to_string(settings.getInt(keys::Character)) +
                                        " is no pet: the cat instead");
        settings.setInt(keys::Character, Default);
    }
    // With nothing stored yet, the default is written without a warning, so the read below always
    // finds a value.
    if (!settings.hasKey(keys::Character)) settings.setInt(keys::Character, Default);
    const int32_t number = settings.getInt(keys::Character);
    current = number;
    return number;
}

}  // namespace game
