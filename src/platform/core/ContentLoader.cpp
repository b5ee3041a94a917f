/*
 * Turns JSON scenes and templates into trees of game objects, and clones a live tree by describing
 * it as the same JSON and building that. buildObject() recurses through children and, by way of
 * buildTemplateTree(), through nested templates. References to other objects may point at
 * something not built yet, so they queue in deferred_ and resolveDeferred() settles them at the
 * end. The current file, object path, field and scope are shared members, and error lines take
 * their place from them. A build that records an error returns nothing.
 */
#include "platform/core/ContentLoader.h"

#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Content.h"
#include "platform/core/Json.h"

namespace ph {
namespace {

// Counts templates within templates, not children. buildTemplateTree() accepts depths 0 to 16, so
// a chain of 17 templates builds and an 18th is an error.
constexpr int kMaxTemplateDepth = 16;

constexpr std::string_view kObjectKeys[] = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template", "fields",
    "overrides"};
// "components" and "children" are absent: an override changes objects and components that the
// template already has, but adds none.
constexpr std::string_view kOverrideKeys[] = {"active", "position", "rotation", "scale",
                                                                   "fields",  "name",     "tag",      "layer"};

// Reads each declared field present in the JSON object; remembers which keys were used.
class FieldReader final : public Fields {
public:
    FieldReader(const Value& j, FieldReadContext& ctx, std::string& fieldName)
        : j_(j), ctx_(ctx), fieldName_(fieldName) {}
    std::set<std::string> used;

protected:
    // A declared field that the JSON leaves out keeps its current value, so an override changes
    // only what it names. fieldName_ refers to the loader's field_, so errors raised inside read()
    // name this field.
    void visit(const char* name, Access& a) override {
        auto it = j_.find(name);
        if (it == j_.end()) return;
        used.insert(name);
        fieldName_ = name;
        a.read(*it, ctx_);
        fieldName_.clear();
    }

private:
    const Value& j_;
    FieldReadContext& ctx_;
    std::string& fieldName_;
};

class FieldWriter final : public Fields {
public:
    explicit FieldWriter(FieldWriteContext& ctx) : ctx_(ctx) {}
    Value out = Value::object();

protected:
    void visit(const char* name, Access& a) override { a.write(out[name], ctx_); }

private:
    FieldWriteContext& ctx_;
};

// References of a clone: inside the copied subtree as child-index paths, outside by identity.
class CloneRefs final : public FieldWriteContext {
public:
    explicit CloneRefs(const GameObject& root) : root_(root) {}
    // Walks up from the target collecting child indexes, then reverses them. For the second child
    // of the root's first child it collects 1, 0 and writes {"$clone": [0, 1]}. Indexes keep
    // siblings with the same name apart, which a name path could not.
    void reference(const GameObject* target, Value& out) override {
        if (!target) {
            out = nullptr;
            return;
        }
        if (target->isDescendantOf(root_)) {
            Value idx = Value::array();
            std::vector<int> rev;
            for (const GameObject* o = target; o != &root_; o = o->parent()) {
                const GameObject* p = o->parent();
                for (size_t i = 0; i < p->childCount(); ++i)
                    if (p->child(i) == o) rev.push_back(static_cast<int>(i));
            }
            for (auto it = rev.rbegin(); it != rev.rend(); ++it) idx.push_back(*it);
            out = Value::object();
            out["$clone"] = std::move(idx);
            return;
        }
        out = Value::object();
        out["$id"] = Value::array({target->id().index, target->id().generation});
    }

private:
    const GameObject& root_;
};

Value vec3Json(const glm::vec3& v) { return Value::array({v.x, v.y, v.z}); }

// The name an object goes by in paths and error lines: its "name", else its template's, else
// `fallback`. A "name" that is not a string is reported by applyPlacement, not thrown here.
std::string nameOf(const Value& j, const std::string& fallback) {
    if (!j.is_object()) return "?";
    if (auto it = j.find("name"); it != j.end() && it->is_string()) return it->get<std::string>();
    if (auto it = j.find("template"); it != j.end() && it->is_string()) return it->get<std::string>();
    return fallback;
}

}  // namespace

// What a reference waits with: where its field is, for errors raised once it resolves.
struct ContentLoader::Deferred {
    Value ref;
    std::function<void(GameObject&)> set;
    ContentPlace location;
    Scope scope;
    ObjectId component;  // whose field waits for it, and which field
    std::string field;
};

ContentLoader::ContentLoader(Content& content) : content_(content) {}
ContentLoader::~ContentLoader() = default;

ContentPlace ContentLoader::place() const {
    // While a waiting reference is being set, its saved place wins, because the path members no
    // longer describe the field that asked for it.
    if (resolvingAt_) return *resolvingAt_;
    return ContentPlace(file_) / objectPath_ / field_;
}

void ContentLoader::error(const std::string& message) { errors_.add(place(), message); }

ContentReader ContentLoader::reader(const Value& v) { return ContentReader(v, place(), errors_); }

namespace {
// Index in the high 32 bits, generation in the low: index 1 with generation 2 gives 0x100000002.
uint64_t idKey(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
}  // namespace

void ContentLoader::deferReference(const Value& ref, std::function<void(GameObject&)> set) {
    deferred_.push_back({ref, std::move(set), place(), scope_, reading_, field_});
    waiting_.insert(idKey(reading_));
}

// waiting_ is only a quick filter. It may still hold a component whose references were all
// dropped, which costs a needless search but no wrong result.
void ContentLoader::dropDeferred(ObjectId component, const std::string& field) {
    if (!waiting_.count(idKey(component))) return;  // the usual case: fields read once
    std::erase_if(deferred_, [&](const Deferred& d) { return d.component == component && d.field == field; });
}

// Accepts three forms: "$id" finds a live object by identity, "$clone" walks child indexes down
// from the scope's root, and a string is a name path. A malformed reference and a missing object
// both give nullptr, which resolveDeferred() reports.
GameObject* ContentLoader::resolve(const Value& ref, const Scope& scope) const {
    // The portable forms that clone() writes; a file may hold anything in their place.
    if (ref.is_object() && ref.contains("$id")) {
        const Value& id = ref["$id"];
        if (!id.is_array() || id.size() != 2 || !id[0].is_number_integer() || !id[1].is_number_integer() ||
            !fitsIn<uint32_t>(id[0]) || !fitsIn<uint32_t>(id[1]))
            return nullptr;
        return dynamic_cast<GameObject*>(Object::find(ObjectId{id[0].get<uint32_t>(), id[1].get<uint32_t>()}));
    }
    if (ref.is_object() && ref.contains("$clone")) {
        const Value& path = ref["$clone"];
        if (!path.is_array()) return nullptr;
        GameObject* o = scope.root;
        for (auto& i : path) {
            if (!o || !i.is_number_integer() || !fitsIn<size_t>(i) || i.get<size_t>() >= o->childCount()) return nullptr;
            o = o->child(i.get<size_t>());
        }
        return o;
    }
    if (!ref.is_string()) return nullptr;
    const std::string path = ref.get<std::string>();
    if (scope.root) return scope.root->find(path);
    if (!scope.roots) return nullptr;
    // Without a single root, the first segment picks a scene root by name: "Door/Lamp" looks for
    // "Lamp" under "Door". Roots that share the name are tried in turn until one has the rest of
    // the path.
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (auto& r : *scope.roots)
        if (r->name() == head)
            if (GameObject* hit = r->find(rest)) return hit;
    return nullptr;
}

void ContentLoader::resolveDeferred() {
    // Resolution may defer more (a binding checks its receiver once its target is known).
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // A copy, because the setter may defer more references and a growing vector would move its
        // elements. resolvingAt_ points into this copy while the setter runs.
        Deferred d = deferred_[i];
        GameObject* obj = resolve(d.ref, d.scope);
        if (!obj) {
            errors_.add(d.location, "path \"" + (d.ref.is_string() ? d.ref.get<std::string>() : d.ref.dump()) +
                                        "\" resolves to nothing");
            continue;
        }
        // Errors raised by the setter (and references it waits for) belong to the field's place.
        const Scope savedScope = scope_;
        resolvingAt_ = &d.location;
        scope_ = d.scope;
        d.set(*obj);
        resolvingAt_ = nullptr;
        scope_ = savedScope;
    }
    deferred_.clear();
    waiting_.clear();
}

void ContentLoader::readFields(Component& c, const Value& fields) {
    if (!fields.is_object()) return error("fields are a JSON object");
    // A field read again (an instance overriding its template) replaces the earlier value whole:
    // the references that value was waiting for point into storage the new value has replaced.
    for (auto& [key, _] : fields.items()) dropDeferred(c.id(), key);
    const ObjectId savedReading = reading_;
    // deferReference() stamps this id on what it queues, which is how dropDeferred() finds it
    // later.
    reading_ = c.id();
    FieldReader reader(fields, *this, field_);
    c.fields(reader);
    reading_ = savedReading;
    // Runs after c.fields(), since only then does the reader know every key that a declared field
    // has claimed.
    for (auto& [key, _] : fields.items())
        if (!reader.used.count(key)) {
            field_ = key;
            error("unknown field for " + c.typeName());
            field_.clear();
        }
}

void ContentLoader::writeFields(Component& c, FieldWriteContext& refs, Value& out) {
    FieldWriter writer(refs);
    c.fields(writer);
    out = std::move(writer.out);
}

// Applies only the keys that are present and pass their check. For a template instance, the
// template's own values therefore stand wherever the JSON says nothing.
void ContentLoader::applyPlacement(GameObject& obj, const ObjectReader& j) {
    std::string text;
    if (j.has("name") && j.text("name", text)) obj.setName(text);
    if (j.has("tag") && j.text("tag", text)) obj.setTag(text);
    int layer = 0;
    if (j.has("layer") && j.integer("layer", layer, 0, 31)) obj.setLayer(layer);
    bool active = true;
    if (j.has("active") && j.flag("active", active)) obj.setActive(active);
    glm::vec3 v;
    // floats() gets the address of x and a count of 3, which relies on x, y and z lying next to
    // each other in the vector.
    if (j.has("position") && j.floats("position", &v.x, 3, "\"position\" is [x, y, z]")) obj.transform().setLocalPosition(v);
    if (j.has("rotation") && j.floats("rotation", &v.x, 3, "\"rotation\" is [x, y, z] in degrees"))
        obj.transform().setLocalEulerAngles(v);
    if (j.has("scale") && j.floats("scale", &v.x, 3, "\"scale\" is [x, y, z]")) obj.transform().setLocalScale(v);
}

void ContentLoader::buildComponents(GameObject& obj, const Value& list) {
    if (!list.is_array()) return error("\"components\" is a list");
    for (auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            error("a component is {\"type\": NAME, \"enabled\": BOOL, \"fields\": {...}}");
            // Goes on with the next entry so that one load can report several mistakes; the
            // recorded error still makes the whole build return nothing.
            continue;
        }
        const std::string type = cj["type"].get<std::string>();
        auto comp = ComponentRegistry::global().create(type);
        if (!comp) {
            error("unknown component type \"" + type + "\"");
            continue;
        }
        const ObjectReader entry(reader(cj), {"type", "enabled", "fields"}, "", "unknown component key \"%\"");
        Component* c = obj.addComponent(std::move(comp));
        bool enabled = true;
        if (entry.has("enabled") && entry.flag("enabled", enabled)) c->setEnabled(enabled);
        if (entry.has("fields")) readFields(*c, cj["fields"]);
    }
}

void ContentLoader::readComponentFields(GameObject& obj, const Value& byType) {
    if (!byType.is_object()) return error("\"fields\" maps component types to their fields");
    for (auto& [type, fields] : byType.items()) {
        Component* target = nullptr;
        for (auto& c : obj.components())
            if (c->typeName() == type) {
                // With two components of the same type, the first in component order takes the
                // fields, and the second cannot be reached this way.
                target = c.get();
                break;
            }
        if (!target) {
            error("the object has no component \"" + type + "\" to override");
            continue;
        }
        readFields(*target, fields);
    }
}

void ContentLoader::applyOverrides(GameObject& obj, const Value& overrides) {
    if (!overrides.is_object()) return error("\"overrides\" maps relative paths to changes");
    // Each round builds its path from this copy, so base "Door" and key "Lamp/Bulb" report as
    // "Door/Lamp/Bulb", and the early continues need no restore of their own.
    const std::string base = objectPath_;
    for (auto& [rel, change] : overrides.items()) {
        objectPath_ = base + "/" + rel;
        GameObject* target = obj.find(rel);
        if (!target) {
            error("the template has no object at \"" + rel + "\"");
            continue;
        }
        const ObjectReader changes(reader(change), kOverrideKeys, "an override is an object", "unknown override key \"%\"");
        if (!changes.valid()) continue;
        applyPlacement(*target, changes);
        if (change.contains("fields")) readComponentFields(*target, change["fields"]);
    }
    objectPath_ = base;
}

std::unique_ptr<GameObject> ContentLoader::buildTemplateTree(const std::string& name, int depth) {
    if (depth > kMaxTemplateDepth) {
        error("templates nest too deep (a template that contains itself?)");
        return nullptr;
    }
    std::string err;
    const Value* t = content_.templ(name, err);
    if (!t) {
        error(err);
        return nullptr;
    }
    // The template's own paths resolve from its root, in its own file.
    const std::string savedFile = file_, savedPath = objectPath_;
    const Scope savedScope = scope_;
    file_ = content_.templateFile(name);
    objectPath_.clear();
    scope_ = Scope{};
    // Gives the template's scope a root before the real one exists, so that references deferred
    // during the build can be recognised by it afterwards.
    auto root = std::make_unique<GameObject>(name);
    scope_.root = root.get();
    objectPath_ = name;
    // Copied because the parsed template is cached and shared by later instances, and the erase
    // must not reach it.
    Value rootJson = *t;
    rootJson.erase("name");  // an instance is named like its template
    auto built = buildObject(rootJson, name, depth + 1);
    // When nothing was built, the empty pre-made root is returned instead. buildObject() has
    // recorded an error by then, so the build still fails as a whole.
    if (built) {
        // Move what was built into the pre-made root so the template scope points at it.
        built->setName(name);
        // This replaces the pre-made object rather than filling it, so references scoped to the
        // old one need a new root.
        root = std::move(built);
        // Re-point deferred references of this template at the final root.
        for (auto& d : deferred_)
            if (d.scope.root == scope_.root) d.scope.root = root.get();
    }
    file_ = savedFile;
    objectPath_ = savedPath;
    scope_ = savedScope;
    return root;
}

std::unique_ptr<GameObject> ContentLoader::buildObject(const Value& j, const std::string& path, int depth) {
    if (!j.is_object()) {
        error("an object is a JSON object");
        return nullptr;
    }
    // Put back on each return below, because the caller's later error lines depend on it.
    const std::string savedPath = objectPath_;
    objectPath_ = path;
    const ObjectReader fields(reader(j), kObjectKeys, "", "unknown object key \"%\"");

    std::unique_ptr<GameObject> obj;
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            error("\"template\" is a template name");
            objectPath_ = savedPath;
            return nullptr;
        }
        obj = buildTemplateTree(j["template"].get<std::string>(), depth);
        if (!obj) {
            objectPath_ = savedPath;
            return nullptr;
        }
    } else {
        const auto name = j.find("name");
        obj = std::make_unique<GameObject>(name != j.end() && name->is_string() ? name->get<std::string>()
                                                                                : std::string("GameObject"));
        if (j.contains("fields")) error("\"fields\" overrides a template instance; use \"components\"");
        if (j.contains("overrides")) error("\"overrides\" belongs to a template instance");
    }
    // The order decides what wins. An instance arrives with its template's values, then takes its
    // own placement, added components, "fields" and "overrides". So "fields" can also reach a
    // component added just before, while "overrides" cannot see the instance's own "children",
    // which join last.
    applyPlacement(*obj, fields);
    if (j.contains("components")) buildComponents(*obj, j["components"]);
    if (j.contains("template")) {
        if (j.contains("fields")) readComponentFields(*obj, j["fields"]);
        if (j.contains("overrides")) applyOverrides(*obj, j["overrides"]);
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            error("\"children\" is a list");
        } else {
            for (auto& cj : j["children"]) {
                auto child = buildObject(cj, path + "/" + nameOf(cj, "GameObject"), depth);
                if (!child) continue;
                obj->addChildWhileBuilding(std::move(child));
            }
        }
    }
    objectPath_ = savedPath;
    return obj;
}

std::vector<std::unique_ptr<GameObject>> ContentLoader::buildSceneFrom(const Value& scene, const std::string& file) {
    std::vector<std::unique_ptr<GameObject>> roots;
    file_ = file;
    objectPath_.clear();
    field_.clear();
    // The scope points at the vector itself, so references deferred early still see roots pushed
    // later. They must be resolved before this function returns.
    scope_ = Scope{&roots, nullptr};
    // errors_ may already hold lines from earlier builds, so failure is judged by growth, not by
    // being non-empty.
    const size_t errorsBefore = errors_.size();
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        error("a scene is {\"objects\": [...]}");
        return {};
    }
    for (auto& oj : scene["objects"]) {
        if (auto obj = buildObject(oj, nameOf(oj, "GameObject"), 0)) roots.push_back(std::move(obj));
    }
    resolveDeferred();
    if (errors_.size() != errorsBefore) roots.clear();
    return roots;
}

std::vector<std::unique_ptr<GameObject>> ContentLoader::buildScene(const std::string& name) {
    std::string err;
    const Value* scene = content_.scene(name, err);
    if (!scene) {
        errors_.addLine(err);
        return {};
    }
    return buildSceneFrom(*scene, content_.sceneFile(name));
}

std::unique_ptr<GameObject> ContentLoader::buildTemplate(const std::string& name) {
    file_.clear();
    objectPath_.clear();
    field_.clear();
    const size_t errorsBefore = errors_.size();
    auto root = buildTemplateTree(name, 0);
    resolveDeferred();
    if (errors_.size() != errorsBefore) return nullptr;
    return root;
}

// The description spells out each object in full and has no "template" key, so the copy keeps
// changes made at run time and reads no template files.
std::unique_ptr<GameObject> ContentLoader::cloneTree(const GameObject& source) {
    CloneRefs refs(source);
    // Describe the subtree as content, then build that description.
    std::function<Value(const GameObject&)> describe = [&](const GameObject& o) {
        Value j = {{"name", o.name()},
                   {"tag", o.tag()},
                   {"layer", o.layer()},
                   {"active", o.activeSelf()},
                   {"position", vec3Json(o.transform().localPosition())},
                   {"scale", vec3Json(o.transform().localScale())}};
        Value comps = Value::array();
        for (auto& c : o.components()) {
            if (c->destroyMarked()) continue;
            Value entry = Value::object();
            // An unregistered type has no name to write, so buildComponents() finds no factory for
            // it and the clone fails.
            entry["type"] = c->typeName();
            entry["enabled"] = c->enabled();
            writeFields(*c, refs, entry["fields"]);
            comps.push_back(std::move(entry));
        }
        j["components"] = comps;
        Value kids = Value::array();
        for (auto& ch : o.children()) kids.push_back(describe(*ch));
        j["children"] = kids;
        return j;
    };
    const Value desc = describe(source);
    file_ = "<clone of " + source.path() + ">";
    field_.clear();
    scope_ = Scope{};
    const size_t errorsBefore = errors_.size();
    // Marks this clone's references until the real root exists. It stays alive to the end of the
    // function, so no new object can share its address.
    auto placeholder = std::make_unique<GameObject>();
    scope_.root = placeholder.get();
    auto root = buildObject(desc, source.name(), 0);
    if (root) {
        for (auto& d : deferred_)
            if (d.scope.root == placeholder.get()) d.scope.root = root.get();
        // Rotation is copied exactly (Euler text would lose the quaternion and the angle hint).
        std::function<void(const GameObject&, GameObject&)> copyRotation = [&](const GameObject& s, GameObject& d) {
            d.transform().copyRotationFrom(s.transform());
            // describe() lists children in order, so equal indexes are a source object and its
            // copy.
            for (size_t i = 0; i < s.childCount() && i < d.childCount(); ++i) copyRotation(*s.child(i), *d.child(i));
        };
        copyRotation(source, *root);
    }
    // Must follow the re-pointing above: "$clone" paths such as [0, 1] would otherwise be walked
    // from the childless placeholder and fail.
    resolveDeferred();
    if (errors_.size() != errorsBefore) return nullptr;
    return root;
}

}  // namespace ph
