#pragma once

#include <tuple>
#include <type_traits>

namespace engine {

// The index of T in the type list of a std::tuple, or -1: the type keys of the record codecs.
template <class T, class... Ts>
constexpr int TypeIndexIn(std::tuple<Ts...>*) {
  int index = 0;
  const bool found = ((std::is_same_v<T, Ts> ? true : (++index, false)) || ...);
  return found ? index : -1;
}

template <class T, class List>
constexpr int TYPE_INDEX = TypeIndexIn<T>(static_cast<List*>(nullptr));

}  // namespace engine
