#pragma once
#include <algorithm>
#include <vector>

namespace ph {

class Camera;
class Light;
class ParticleSystem;
class Renderer;

/// The render components that are active and enabled, in the order they were enabled. Components
/// join in onEnable and leave in onDisable, so the renderer never walks the scene tree.
class RenderRegistry {
public:
    static std::vector<Renderer*>& renderers() { return renderers_; }
    static std::vector<Light*>& lights() { return lights_; }
    static std::vector<ParticleSystem*>& particleSystems() { return particles_; }
    static std::vector<Camera*>& cameras() { return cameras_; }

    template <class T>
    static void add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

private:
    static inline std::vector<Renderer*> renderers_;
    static inline std::vector<Light*> lights_;
    static inline std::vector<ParticleSystem*> particles_;
    static inline std::vector<Camera*> cameras_;
};

}  // namespace ph
