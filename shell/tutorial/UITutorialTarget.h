// An interface element a tutorial may bring to the front. It carries an identifier asset; a step asks for the
// identifiers it wants and gets every enabled target that carries one, in the order they were enabled. How the step
// brings it forward (a copy, or the element itself for the step's duration) and its order there are set here.
#pragma once

#include "foundation/pooling/UniqueSO.h"
#include "platform/core/Component.h"

#include <memory>

namespace Kettlevane::UITutorial {

class UITutorialStep;

enum class ForegroundType : int {
    Duplicate = 0, // a copy is placed in the foreground; the element stays where it is
    Move = 1,      // the element itself goes into the foreground and is put back afterwards
};

class UITutorialTarget : public platform::Component {
public:
    std::shared_ptr<const Essentials::UniqueSO> uid;
    ForegroundType foregroundType = ForegroundType::Duplicate;
    // The order in the foreground when 0 or more; otherwise the order set by code is used.
    int siblingIndexForced = -1;

    ForegroundType GetForegroundType() const { return foregroundType; }
    int SiblingIndex() const { return siblingIndexForced >= 0 ? siblingIndexForced : _siblingIndex; }
    void SetSiblingIndex(int index) { _siblingIndex = index; }
    void SetUniqueSO(std::shared_ptr<const Essentials::UniqueSO> id) { uid = std::move(id); }

    // Membership of the registry the steps search.
    virtual void Register();
    virtual void Unregister();
    // True when an identifier is set and equals the rule's.
    virtual bool IsTarget(const Essentials::UniqueSO* rule) const;
    // Called on the copy, with the element it was copied from.
    virtual void OnDuplicated(UITutorialStep& step, UITutorialTarget& origin);
    // Called on the element once it is in the foreground.
    virtual void OnMoved(UITutorialStep& step);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _siblingIndex = -1;
};

} // namespace Kettlevane::UITutorial
