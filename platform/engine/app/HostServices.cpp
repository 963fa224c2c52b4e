/*
 * Holds the process's one pointer to the host's services, null until a host sets it, never deleted
 * here.
 */
#include "platform/engine/app/HostServices.h"

namespace engine {
namespace {

HostServices* currentServices = nullptr;

}  // namespace

HostServices* HostServices::current() {
    return currentServices;
}

void HostServices::setCurrent(HostServices* services) {
    currentServices = services;
}

}  // namespace engine
