#pragma once
// Work split in two parts that run on two cores at once: the caller takes
// part 0 and a standing helper thread part 1. Image loading runs its passes
// over the pixels this way; starting a thread for each pass would cost a
// good share of what the second core saves.

#include <functional>

namespace ombra {

// Calls work(0) and work(1) and returns when both have returned: at the same
// time when the machine has two cores or more, one after the other
// otherwise, or when called from inside a part. An exception of either part
// is thrown again here, part 0's first. Calls from several threads are
// served one at a time.
void RunTwoParts(const std::function<void(int part)>& work);

}  // namespace ombra
