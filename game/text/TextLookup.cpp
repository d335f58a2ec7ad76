/*
 * Turns a text id into the current language's text with its placeholders filled. The getText
 * variants pack their arguments into a list and all end in formatText, which checks the id before
 * indexing the table.
 */
#include "game/text/TextLookup.h"

#include "engine/core/Log.h"
#include "game/text/Language.h"

std::string getText(int id) { return getTextWithArgs(id, {}); }

std::string getTextWith1Arg(int id, const std::string& first) { return getTextWithArgs(id, {first}); }

std::string getTextWith2Args(int id, const std::string& first, const std::string& second)
{
    return getTextWithArgs(id, {first, second});
}

std::string getTextWithArgs(int id, const std::vector<std::string>& args) { return formatText(id, args); }

std::string formatText(int id, const std::vector<std::string>& args)
{
    if (id < 0 || id >= kTextCount) {
        logError("Text id %d is not one of 0..%d: showing no text", id, kTextCount - 1);
        return {};
    }
    return fillPlaceholders(currentUiText()[static_cast<std::size_t>(id)], args);
}

std::string fillPlaceholders(std::string text, const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        const std::size_t at          = text.find(placeholder);
        // Later arguments see text inserted by earlier ones: "{0} {1}" with the arguments "{1}"
        // and "b" becomes "{1} {1}" and then "b {1}".
        if (at != std::string::npos) text.replace(at, placeholder.size(), args[i]);
    }
    return text;
}
