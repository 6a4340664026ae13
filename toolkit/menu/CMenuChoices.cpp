// Outstanding menu choices; see CMenuChoices.h.
#include "toolkit/menu/CMenuChoices.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Choice {
    HWND owner;
    std::unique_ptr<CStdString> name;   // its address is the value posted
};

std::vector<Choice>& Choices()
{
    static std::vector<Choice> choices;
    return choices;
}

WPARAM ValueOf(const Choice& choice)
{
    return reinterpret_cast<WPARAM>(choice.name.get());
}

}  // namespace

WPARAM CMenuChoices::Hand(HWND owner, const CStdString& name)
{
    Choices().push_back({owner, std::make_unique<CStdString>(name)});
    return ValueOf(Choices().back());
}

bool CMenuChoices::Take(HWND owner, WPARAM choice, CStdString& name)
{
    std::vector<Choice>& choices = Choices();
    const auto found = std::find_if(choices.begin(), choices.end(), [&](const Choice& c) {
        return c.owner == owner && ValueOf(c) == choice;
    });
    if (found == choices.end()) return false;
    name = *found->name;
    choices.erase(found);
    return true;
}

void CMenuChoices::Withdraw(WPARAM choice)
{
    std::erase_if(Choices(), [&](const Choice& c) { return ValueOf(c) == choice; });
}

void CMenuChoices::ReleaseFor(HWND owner)
{
    std::erase_if(Choices(), [&](const Choice& c) { return c.owner == owner; });
}

std::size_t CMenuChoices::Outstanding()
{
    return Choices().size();
}
