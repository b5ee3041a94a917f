/*
 * Looks shader names up in a fixed table that says whether each is lit and whether it is blended.
 * setShader copies the name and both flags from one row, so they stay in step, and the constructor
 * goes through it too.
 */
#include "platform/render/Material.h"

#include "platform/core/Engine.h"

namespace ph {
namespace {

struct ShaderInfo {
    const char* name;
    bool lit;
    bool transparent;
};

constexpr ShaderInfo kShaders[] = {
    {"Standard", true, false},           {"Diffuse", true, false},
    {"Unlit", false, false},             {"Unlit/Color", false, false},
    {"Unlit/Texture", false, false},     {"Transparent/Diffuse", true, true},
    {"Unlit/Transparent", false, true},  {"Sprites/Default", false, true},
};

const ShaderInfo* findShader(const std::string& name) {
    for (const ShaderInfo& s : kShaders)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

// Starting from "Standard", whose row matches the flags' initial values, leaves a consistent
// material when the name is unknown.
Material::Material(const std::string& shader, Color c) : color(c), shader_("Standard") { setShader(shader); }

std::shared_ptr<Material> Material::create(const std::string& shader, Color c) {
    return std::make_shared<Material>(shader, c);
}

bool Material::isKnownShader(const std::string& name) { return findShader(name) != nullptr; }

const std::vector<std::string>& Material::shaderNames() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const ShaderInfo& s : kShaders) n.emplace_back(s.name);
        return n;
    }();
    return names;
}

void Material::setShader(const std::string& name) {
    const ShaderInfo* s = findShader(name);
    if (!s) {
        // A material can be made without an engine, and then there is no log to write to.
        if (Engine::exists()) Engine::get().log().debug("unknown shader \"" + name + "\": the material keeps " + shader_);
        return;
    }
    shader_ = s->name;
    lit_ = s->lit;
    transparent_ = s->transparent;
}

}  // namespace ph
