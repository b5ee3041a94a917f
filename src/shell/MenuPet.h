#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

/// The main menu's pet: the chosen character (the stored "Character", the cat when none is stored),
/// made from its menu template under this object as the menu opens, breathing and blinking.
class MenuPet : public ph::Behaviour {
public:
    void start() override;

    /// The template the menu shows ("CatMenu" ...); empty before the menu has opened.
    [[nodiscard]] const std::string& shownTemplate() const noexcept { return shown_; }

private:
    std::string shown_;
};

}  // namespace game
