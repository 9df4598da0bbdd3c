#pragma once
// Named level sections switched on and off as a whole. An object joins the
// section its name marks, "Hall [culling:east]" or "Hall [culling_east]"
// (the text up to the name's last "]"); the groups are gathered when the
// player is made, while the level is still wholly active, and only "main"
// is left showing. The names of the visible groups go into the player's
// snapshot, and a loaded game shows them again. Switched off (IsEnable),
// every operation does nothing.

#include "core/component_singleton.h"

#include <optional>
#include <string>
#include <vector>

class CullingManager : public ComponentSingleton<CullingManager> {
public:
    class CullingGroup {
    public:
        explicit CullingGroup(std::string groupName) : GroupName(std::move(groupName)) {}

        std::string GroupName;
        bool isVisible = false;
        std::vector<engine::Ref<engine::GameObject>> CullingObjects;

        void SetVisible(bool visibleState);
    };

    bool IsEnable = true;
    std::string CurrentState;
    std::vector<CullingGroup> CullingGroups;

    static void Reflect(engine::Fields<CullingManager>& f) { f("IsEnable", &CullingManager::IsEnable); }

    void FindAllCullingObject();
    void EnableGroup(const std::string& groupName);
    void DisableGroup(const std::string& groupName);
    void EnableGroupAndDisableOther(const std::string& groupName);
    // The visible groups' names in group order; none at all while switched off.
    std::optional<std::vector<std::string>> GetEnabledGroups() const;

    // The group a marker names in an object's name, if it carries that marker.
    static std::optional<std::string> GroupNameIn(const std::string& objectName, const std::string& marker);
    // The group an object's name marks with either marker; empty for none.
    static std::string GroupOf(const std::string& objectName);

private:
    void AddToGroup(const std::string& groupName, engine::GameObject& go);
};
