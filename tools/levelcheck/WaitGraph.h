#pragma once
// The level script as a graph for the level checker: its blocks, which
// stage each runs in (a stage's own block and its "_init" block, what they
// "run", and the boss's phase blocks in the boss stage), which enemy kinds
// each adds, and which block waits on which to end. A block waits on another
// by "wait script NAME" while that one runs; a stage's block begins only once
// its "_init" block has ended (both are exclusive runners). A cycle of such
// waits holds every block in it for good, and with them their stage.

#include <string>
#include <vector>

#include "tools/levelcheck/LevelCheck.h"

struct LevelData;
class GameWorld;

namespace levelcheck {

struct ScriptBlock {
    std::string              name;
    size_t                   header = 0; // the "script" line's index
    size_t                   last = 0;   // the "end" line, or the last before the next header
    std::vector<std::string> stages;     // the stages it runs in
    std::vector<std::string> kinds;      // the entity kinds its add lines bring in
};

class WaitGraph {
public:
    WaitGraph(const LevelData& level, const GameWorld& world);

    const std::vector<ScriptBlock>& blocks() const { return blocks_; }
    // The blocks that run in the stage.
    std::vector<const ScriptBlock*> blocksIn(const std::string& stage) const;
    // One finding per cycle of waits, at the wait line of its first block.
    std::vector<Finding>            cycles() const;

private:
    // Block `from` cannot go past `line` until block `to` has ended.
    struct Edge {
        size_t from, to;
        size_t line;      // the wait's index in the script; the header for a stage's order
        bool   exclusive; // the stage's block waiting for its "_init" block
    };

    const ScriptBlock* find(const std::string& name) const;
    size_t             indexOf(const std::string& name) const;
    void               attribute(size_t block, const std::string& stage);
    bool               runsBefore(const ScriptBlock& block, const std::string& target, size_t line) const;
    bool               runsThenWaits(const ScriptBlock& block, const std::string& target) const;
    std::string        describe(const Edge& edge) const;

    const LevelData&         level_;
    std::vector<ScriptBlock> blocks_;
    std::vector<Edge>        edges_;
};

} // namespace levelcheck
