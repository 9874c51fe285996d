#pragma once
#include <QString>

#include <memory>
#include <span>

namespace qel {

class ReportHost;
class ReportRecipe;

// The reports this build can make, by report command and by the kind name
// the headless builder takes. The report windows and qelreport share it.
struct ReportRecipeEntry {
    int command;
    const char* kind;  // "quotation", ...
    // A new recipe over the host.
    std::unique_ptr<ReportRecipe> (*make)(ReportHost& host);
};

std::span<const ReportRecipeEntry> reportRecipes();
const ReportRecipeEntry* recipeForCommand(int command);
const ReportRecipeEntry* recipeForKind(const QString& kind);

}  // namespace qel
