#pragma once

namespace engine {

class Ref;

/// The releases that wait for the end of the frame. The pool belongs to the rendering thread.
class AutoreleasePool {
public:
    static void add(Ref* object);

    /// Gives one release for each `add`, also for those that the destructors make meanwhile.
    static void drain();
};

}  // namespace engine
