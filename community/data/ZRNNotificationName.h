#pragma once

/// What the community posts to the app that hosts it, and to its own screens.
namespace community::ZRNNotificationName {

/// The object is a `ZRNItemData`, whose entries replace the app's current list.
inline constexpr char downloadSet[] = "zrn.plus.notification.name.download_set";
/// The object is a `ZRNItemData`, whose entries join the app's current list.
inline constexpr char downloadAdd[] = "zrn.plus.notification.name.download_add";

inline constexpr char didShow[] = "zrn.plus.notification.name.did_show";
inline constexpr char hidden[] = "zrn.plus.notification.name.hidden";

/// Posted within the community. The object is a `QXValue` holding the document id of a shared set that is gone.
inline constexpr char setDeleted[] = "zrn.plus.notification.name.set_deleted";

}  // namespace community::ZRNNotificationName
