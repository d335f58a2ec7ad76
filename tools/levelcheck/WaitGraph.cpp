/*
 * Reads a level script into blocks, works out which stages each block runs in, and finds waits
 * that can never end. The constructor does this in three passes that build on each other: blocks
 * first, then stages, then the edges of who waits on whom. Blocks are known by their index in
 * script order, which edges use and cycles relies on to report from the lowest one. After
 * construction nothing changes, so the public methods only read.
 */
#include "tools/levelcheck/WaitGraph.h"

#include <algorithm>
#include <functional>

#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/world/IWorld.h"
#include "game/world/Zone.h"

namespace levelcheck {

namespace {

constexpr const char* kInitSuffix = "_init";

bool isBossPhaseBlock(const std::string& name)
{
    // The rfind from position 0 tests the start of the name only; "boss2_phase1" passes,
    // "miniboss_phase1" does not.
    return name.rfind("boss", 0) == 0 && name.find("_phase") != std::string::npos;
}

// Findings need the line in the source file, while the graph works with indexes into the script.
std::string lineNumber(const LevelScript& script, size_t line) { return std::to_string(script[line].sourceLine); }

} // namespace

// Keeps a reference to the level, not a copy, so the level must outlive the graph.
WaitGraph::WaitGraph(const LevelData& level, const GameWorld& world) : level_(level)
{
    const LevelScript& script = level.script;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i].text(0) != "script" || find(script[i].text(1))) continue; // the game runs the first
        ScriptBlock block;
        block.name   = script[i].text(1);
        block.header = block.last = i;
        // A block ends at its "end" line, or else just before the next header. With the header at
        // 10 and "end" at 14, last is 14; without an "end" and with the next header at 20, it is
        // 19.
        for (size_t j = i + 1; j < script.size() && script[j].text(0) != "script"; ++j) {
            block.last = j;
            if (script[j].text(0) == "end") break;
        }
        // The kinds its add lines bring: "[ count kind ]" lists, a set's members, a pattern's kind.
        for (size_t j = i + 1; j <= block.last; ++j) {
            const ScriptLine& line    = script[j];
            const std::string command = line.text(0);
            if (command == "add" || command == "add_group") {
                // One group takes four words: the list at k, two more, and a comma at k + 3 if
                // another group follows. So lists stand at 1, 5, 9 and so on; inside a list the
                // kinds are at the odd places, after their counts.
                for (int32_t k = 1;; k += 4) {
                    const ScriptLine& pairs = line.listAt(k);
                    for (int32_t p = 1; p < pairs.size(); p += 2) block.kinds.push_back(pairs.text(p));
                    if (line.text(k + 3) != ",") break;
                }
            } else if (command == "add_set") {
                // A set the level does not define adds no kinds. A kind is listed once for each
                // mention, so duplicates occur.
                const auto set = level.enemySets.find(line.text(1));
                if (set != level.enemySets.end())
                    for (const PropertyMap& member : set->second) block.kinds.push_back(member.getString("type", ""));
            } else if (command == "add_pattern") {
                block.kinds.push_back(line.text(2));
            }
        }
        blocks_.push_back(block);
    }

    // Where each block runs.
    for (Solid* solid : solidsOfKind(world, kSolidStageZone)) {
        const auto* stage = static_cast<const StageZone*>(solid);
        // Both blocks are optional; attribute also passes the stage on to the blocks they run.
        for (const std::string& name : {stage->name + kInitSuffix, stage->name})
            if (find(name)) attribute(indexOf(name), stage->name);
        if (stage->info.bossStage)
            for (size_t b = 0; b < blocks_.size(); ++b)
                if (isBossPhaseBlock(blocks_[b].name)) attribute(b, stage->name);
    }

    // Who waits on whom.
    for (size_t a = 0; a < blocks_.size(); ++a) {
        const ScriptBlock& block = blocks_[a];
        // Only waits on a known block become edges, and then only if one of the tests below shows
        // that both blocks run at once. Other waits are left out, since the graph cannot tell that
        // they hold.
        for (size_t j = block.header + 1; j <= block.last; ++j) {
            const ScriptLine& line = script[j];
            if (line.text(0) != "wait" || line.text(1) != "script" || !find(line.text(2))) continue;
            const size_t       b      = indexOf(line.text(2));
            const ScriptBlock& target = blocks_[b];
            // The other block runs while this one waits: this one started it
            // before the wait, it started this one and waits on after that, it
            // is this block itself, or both are the blocks of one stage.
            bool sameStage = false;
            for (const std::string& stage : block.stages)
                for (const std::string& name : {stage, stage + kInitSuffix})
                    sameStage = sameStage || (target.name == name &&
                                              (block.name == stage || block.name == stage + kInitSuffix));
            if (a == b || sameStage || runsBefore(block, target.name, j) || runsThenWaits(target, block.name))
                edges_.push_back({a, b, j, false});
        }
    }
    // The order between a stage's block and its "_init" block is written on no line, so the edge
    // carries the header instead. It closes a cycle when, say, "cave_init" waits on "cave", which
    // itself cannot begin before "cave_init" has ended.
    for (size_t a = 0; a < blocks_.size(); ++a)
        if (const ScriptBlock* init = find(blocks_[a].name + kInitSuffix); init && !blocks_[a].stages.empty())
            edges_.push_back({a, indexOf(init->name), blocks_[a].header, true});
}

// The pointer goes into blocks_, so it is good only while no block is added.
const ScriptBlock* WaitGraph::find(const std::string& name) const
{
    for (const ScriptBlock& block : blocks_)
        if (block.name == name) return &block;
    return nullptr;
}

// The name must be known: the index is the distance from the first block, which means nothing for
// a null pointer. Callers ask find first.
size_t WaitGraph::indexOf(const std::string& name) const { return size_t(find(name) - blocks_.data()); }

void WaitGraph::attribute(size_t index, const std::string& stage)
{
    ScriptBlock& block = blocks_[index];
    // This return also ends the recursion when blocks run each other in a circle, which is why the
    // stage is noted before the run lines are followed.
    if (std::find(block.stages.begin(), block.stages.end(), stage) != block.stages.end()) return;
    block.stages.push_back(stage);
    for (size_t j = block.header + 1; j <= block.last; ++j) {
        const ScriptLine& line = level_.script[j];
        if (line.text(0) == "run" && find(line.text(1))) attribute(indexOf(line.text(1)), stage);
    }
}

// In script order; the pointers last no longer than the graph.
std::vector<const ScriptBlock*> WaitGraph::blocksIn(const std::string& stage) const
{
    std::vector<const ScriptBlock*> found;
    for (const ScriptBlock& block : blocks_)
        if (std::find(block.stages.begin(), block.stages.end(), stage) != block.stages.end()) found.push_back(&block);
    return found;
}

// Looks only at the block's own lines above the wait, not into the blocks it runs. A "run" below
// the wait does not count, as the wait is met first.
bool WaitGraph::runsBefore(const ScriptBlock& block, const std::string& target, size_t line) const
{
    for (size_t j = block.header + 1; j < line; ++j)
        if (level_.script[j].text(0) == "run" && level_.script[j].text(1) == target) return true;
    return false;
}

// Any kind of wait after the "run" counts, not just "wait script", because each keeps this block
// going while the target runs.
bool WaitGraph::runsThenWaits(const ScriptBlock& block, const std::string& target) const
{
    bool started = false;
    for (size_t j = block.header + 1; j <= block.last; ++j) {
        const std::string word = level_.script[j].text(0);
        if (word == "run" && level_.script[j].text(1) == target) started = true;
        else if (word == "wait" && started) return true;
    }
    return false;
}

std::string WaitGraph::describe(const Edge& edge) const
{
    const ScriptBlock& from = blocks_[edge.from];
    const ScriptBlock& to   = blocks_[edge.to];
    if (edge.exclusive) return "block \"" + from.name + "\" begins only once \"" + to.name + "\" has ended";
    return "block \"" + from.name + "\" waits at line " + lineNumber(level_.script, edge.line) + " for \"" + to.name +
           "\" to end";
}

std::vector<Finding> WaitGraph::cycles() const
{
    std::vector<Finding> findings;
    // Depth-first from each block in script order; a cycle is reported from
    // the first of its blocks, so each once.
    std::vector<bool> reported(blocks_.size(), false);
    for (size_t start = 0; start < blocks_.size(); ++start) {
        std::vector<size_t> path; // edges
        std::vector<bool>   onPath(blocks_.size(), false);
        // Held in a std::function so that it can call itself. On success it returns at once and
        // leaves the cycle's edges in path; on a dead end it takes its edge back and frees the
        // block for other routes.
        std::function<bool(size_t)> walk = [&](size_t at) {
            onPath[at] = true;
            for (size_t e = 0; e < edges_.size(); ++e) {
                const Edge& edge = edges_[e];
                // Skipping blocks before start means that a cycle is found only from its lowest
                // block: one over blocks 2 and 5 is found from 2, not from 5.
                if (edge.from != at || edge.to < start) continue;
                path.push_back(e);
                // Has to come before the onPath test, since start is itself on the path. A block
                // that waits on itself ends here with a path of one edge.
                if (edge.to == start) return true;
                if (!onPath[edge.to] && walk(edge.to)) return true;
                path.pop_back();
            }
            onPath[at] = false;
            return false;
        };
        if (!walk(start)) continue;
        bool known = false;
        // A block is told of in one finding only: once A and B are reported, a cycle of B and C
        // adds none.
        for (size_t e : path) known = known || reported[edges_[e].from];
        if (known) continue;
        std::string chain;
        for (size_t e : path) {
            reported[edges_[e].from] = true;
            chain += (chain.empty() ? "" : ", and ") + describe(edges_[e]);
        }
        // Said at the first wait line of the cycle (a stage's order has none).
        const auto  wait  = std::find_if(path.begin(), path.end(), [&](size_t e) { return !edges_[e].exclusive; });
        const Edge& first = edges_[wait == path.end() ? path.front() : *wait];
        const std::string stages = blocks_[start].stages.empty() ? std::string("its stage")
                                                                  : "stage \"" + blocks_[start].stages.front() + "\"";
        std::string       message;
        if (path.size() == 1 && !first.exclusive)
            message = "\"wait script " + blocks_[start].name + "\" inside that very block holds for good: a block runs "
                      "while it waits; " + stages + " never clears; wait on another block";
        else
            message = "blocks that wait on each other: " + chain + "; none of them ever ends and " + stages +
                      " never clears; drop one of the waits";
        findings.push_back({level_.name, "script line " + lineNumber(level_.script, first.line), message});
    }
    return findings;
}

} // namespace levelcheck
