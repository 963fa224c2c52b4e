#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// A member function to call on a target with one argument. Neither the target nor the argument is retained.
class QXInvocation : public QXObject {
    QX_CLASS(QXInvocation, QXObject)

public:
    using Selector = void (Ref::*)(Ref*);

    using Super::init;
    virtual QXInvocation* init(Ref* target, Selector selector);

    virtual Ref* getTarget() const { return target_; }
    virtual void setTarget(Ref* target) { target_ = target; }
    virtual Selector getSelector() const { return selector_; }
    virtual void setSelector(Selector selector) { selector_ = selector; }
    virtual Ref* getArgument() const { return argument_; }
    virtual void setArgument(Ref* argument) { argument_ = argument; }

    /// Does nothing without a target or a selector.
    void invoke();

    /// The name is only kept; null clears it.
    void registerScriptHandler(const char* name);

private:
    Ref* target_ = nullptr;
    Selector selector_ = nullptr;
    Ref* argument_ = nullptr;
    std::string scriptHandler_;
};

}  // namespace qorvex
