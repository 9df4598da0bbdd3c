#pragma once
// A loaded scene: a name, its root objects and the settings its content file
// gave (ambient light, fog, navigation agent...), which systems read.

#include "platform/json/json.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const Json& settings() const { return settings_; }
    void SetSettings(Json s) { settings_ = std::move(s); }
    // Root objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    bool isLoaded() const { return loaded_; }

private:
    friend class World;
    World& world_;
    std::string name_;
    Json settings_ = Json::object();
    bool loaded_ = false;
};

}  // namespace engine
