#pragma once
// What a level asks of the application that runs it: the views it opens over
// itself (a tutorial page the script reaches, an ability just taken) and
// whether such a view covers it. The application sets itself as the host while
// it runs; without one (tests and tools that build a world alone) nothing
// opens and nothing covers the level.

#include <string>

class IWorld;

class LevelHost {
public:
    virtual ~LevelHost() = default;
    // Each pushes its view over the level; false when there is no view stack to take it.
    virtual bool openTutorialInfo(IWorld* world, const std::string& viewName) = 0;
    virtual bool openAbilityInfo(IWorld* world, const std::string& ability) = 0;
    // False while the view on top is one of the level's overlays (pause, a tutorial page, an ability's page).
    virtual bool noOverlayViewOnTop() const = 0;
};

// The running application's host; null when none runs.
LevelHost* levelHost();
void       setLevelHost(LevelHost* host);
