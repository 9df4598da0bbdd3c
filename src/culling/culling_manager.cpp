/*
 * Sorts the world's active objects into groups by a marker in their names, then switches whole
 * groups active or inactive. FindAllCullingObject rebuilds the list and finishes by showing
 * "main"; the enable and disable calls work on that list, so before the gathering they have no
 * group to switch. Each group keeps its last switch in isVisible, which is what GetEnabledGroups
 * reports.
 */
#include "culling/culling_manager.h"

#include "platform/scene/world.h"

namespace {

constexpr const char* kMarkers[] = {"[culling:", "[culling_"};

}  // namespace

void CullingManager::CullingGroup::SetVisible(bool visibleState) {
    isVisible = visibleState;
    for (auto& o : CullingObjects) {
        if (o) o->SetActive(visibleState);
    }
}

std::optional<std::string> CullingManager::GroupNameIn(const std::string& objectName, const std::string& marker) {
    const size_t at = objectName.find(marker);
    if (at == std::string::npos) return std::nullopt;
    // For "Hall [culling:east]" the marker sits at 5 and is 9 long, so the name starts at 14; the
    // bracket at 18 leaves 4 characters, "east".
    const size_t from = at + marker.size();
    const size_t end = objectName.rfind(']');
    // A marker with no "]" after it still counts as found: the result is an empty name, not
    // nullopt, and the gathering files the object under a group with that empty name.
    if (end == std::string::npos || end < from) return std::string();
    return objectName.substr(from, end - from);
}

void CullingManager::AddToGroup(const std::string& groupName, engine::GameObject& go) {
    for (CullingGroup& g : CullingGroups) {
        if (g.GroupName == groupName) {
            g.CullingObjects.emplace_back(&go);
            return;
        }
    }
    CullingGroups.emplace_back(groupName).CullingObjects.emplace_back(&go);
}

std::string CullingManager::GroupOf(const std::string& objectName) {
    for (const char* marker : kMarkers) {
        if (std::optional<std::string> name = GroupNameIn(objectName, marker)) return *name;
    }
    return {};
}

void CullingManager::FindAllCullingObject() {
    if (!IsEnable) return;
    CullingGroups.clear();
    for (engine::GameObject* go : engine::World::Current().Objects()) {
        // Inactive objects are passed over, so gathering again while a group is hidden leaves that
        // group's objects out of the new list.
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        for (const char* marker : kMarkers) {
            if (auto name = GroupNameIn(go->name(), marker)) AddToGroup(*name, *go);
        }
    }
    EnableGroupAndDisableOther("main");
}

void CullingManager::EnableGroup(const std::string& groupName) {
    if (!IsEnable) return;
    for (CullingGroup& g : CullingGroups) {
        if (g.GroupName == groupName) g.SetVisible(true);
    }
    CurrentState = groupName;
}

void CullingManager::DisableGroup(const std::string& groupName) {
    if (!IsEnable) return;
    for (CullingGroup& g : CullingGroups) {
        if (g.GroupName == groupName) g.SetVisible(false);
    }
}

void CullingManager::EnableGroupAndDisableOther(const std::string& groupName) {
    if (!IsEnable) return;
    for (CullingGroup& g : CullingGroups) {
        const bool shown = g.GroupName == groupName;
        g.SetVisible(shown);
        // CurrentState moves only if the group exists. An unknown name hides every group and keeps
        // the old state, whereas EnableGroup records whatever name it is given.
        if (shown) CurrentState = groupName;
    }
}

std::optional<std::vector<std::string>> CullingManager::GetEnabledGroups() const {
    if (!IsEnable) return std::nullopt;
    std::vector<std::string> names;
    for (const CullingGroup& g : CullingGroups) {
        if (g.isVisible) names.push_back(g.GroupName);
    }
    return names;
}
