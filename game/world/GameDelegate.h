#pragma once
// How the world reports a level's run and its end to whoever runs it (the game view).

struct RunFacts;

class GameDelegate {
public:
    virtual ~GameDelegate() = default;
    // The player is gone: called on every world step once the level has been
    // lost for 2 s, until the caller stops updating the world.
    virtual void onLevelLost() = 0;
    // The level is won: called once.
    virtual void onLevelWon() = 0;
    // The run so far, after every full world step (the run achievements read it).
    virtual void onRunStep(const RunFacts&) {}
};
