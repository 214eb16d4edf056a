// The "ui" events of the trace: each time a button or a text label of the
// screen overlay is shown or hidden, its object's name and its rectangle in
// viewport pixels (origin bottom-left), so that a script can find what it
// can tap wherever the layout puts it:
//   ui show NAME X Y W H
//   ui hide NAME X Y W H    (the rectangle it was shown with)
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class World;

class UiTrace {
 public:
  // Compares what is visible now with the last call and emits the changes.
  void record(const World& world);

 private:
  struct Shown {
    std::string name;
    int x, y, width, height;
  };
  std::map<std::uint64_t, Shown> shown_;  // by object id
};

}  // namespace engine
