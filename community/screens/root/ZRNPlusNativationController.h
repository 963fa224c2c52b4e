#pragma once

#include "community/Namespace.h"
#include "service/ui/containers/ZRCNavigationController.h"

namespace community {

class ZRNGlobalMenuLayer;

/// The first screen of the stack. Any other number leaves the stack empty.
enum class ZRNPlusNativationControllerType { None = -1, Main = 0, Search = 1, My = 2, Upload = 3 };

/// The community's own stack of screens, with the menu along its bottom edge. Another screen presents it, and the
/// banner is hidden for as long as it exists. The name has always been spelled this way.
class ZRNPlusNativationController : public ZRCNavigationController {
    QX_CLASS(ZRNPlusNativationController, ZRCNavigationController)

public:
    ZRNPlusNativationController();
    ~ZRNPlusNativationController() override;

    using Super::init;
    /// For an upload `object` is the set, a `ZRNItemData`; anything else leaves the stack empty.
    virtual ZRNPlusNativationController* init(ZRNPlusNativationControllerType type, Ref* object);

    /// Null until the layer has loaded, and always for an upload.
    ZRNGlobalMenuLayer* getGlobalMenu() const { return globalMenu_; }
    virtual void showGlobalMenu();
    virtual void hideGlobalMenu();

    /// Posts `ZRNNotificationName::didShow`.
    void layerDidLoad() override;
    /// Posts `ZRNNotificationName::hidden`. A screen that dismisses itself closes the stack without coming here.
    void dismissLayerControllerAnimated(QXAnimated animated) override;

private:
    QVLayerController* makeFirstScreen() const;
    void addGlobalMenu();

    ZRNPlusNativationControllerType type_ = ZRNPlusNativationControllerType::None;
    ZRNGlobalMenuLayer* globalMenu_ = nullptr;
    RefPtr<Ref> object_;
};

}  // namespace community
