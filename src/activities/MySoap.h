#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class GameObject;
class SpriteRenderer;
}  // namespace ph

namespace game {

/// A pet's soap-foam spots: the sprites under this object. Before its first frame, in the
/// bathroom, it registers every one of them with the room's CharacterSoap, marks each with a
/// Paste holding its box collider, and hides them; in any other room the object removes itself.
class MySoap : public ph::Behaviour {
public:
    /// The spots found under this object, in tree order.
    std::vector<ph::Handle<ph::SpriteRenderer>> mySoap;

    void start() override;

    /// Shows or hides every sprite of `spot` and of everything under it.
    static void showSprites(ph::GameObject& spot, bool shown);
};

}  // namespace game
