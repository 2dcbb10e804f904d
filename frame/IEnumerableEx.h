#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/Random.h"

// Iteration helpers over sequences (any range; FromEach needs indexing).
class IEnumerableEx {
 public:
  template <class Seq, class Action>
  static void ExecuteForEach(const Seq& seq, Action action) {
    for (const auto& item : seq) action(item);
  }

  // action(item, index), index from 0.
  template <class Seq, class Action>
  static void ForEachWithIndex(const Seq& seq, Action action) {
    int index = 0;
    for (const auto& item : seq) action(item, index++);
  }

  // action(seq[i]) for i from index while i < the count, read again before every step, so that
  // items the action appends are visited too. The action gets a copy: it may grow the sequence.
  template <class Seq, class Action>
  static void FromEach(Seq& seq, int index, Action action) {
    for (int i = index; i < static_cast<int>(std::size(seq)); ++i) {
      auto item = seq[static_cast<size_t>(i)];
      action(item);
    }
  }

  // The first item the predicate holds for, or the empty value of the item type (null).
  template <class Seq, class Predicate>
  static auto FindFirst(const Seq& seq, Predicate predicate) {
    using Item = std::decay_t<decltype(*std::begin(seq))>;
    for (const auto& item : seq)
      if (predicate(item)) return Item(item);
    return Item{};
  }

  // The item after `item`, wrapping to the first; the first when `item` is absent; the empty
  // value for an empty sequence (callers never pass one; this keeps a slip from crashing).
  template <class Seq, class Item>
  static auto GetNextItem(const Seq& seq, const Item& item) {
    const auto list = ToList(seq);
    const int count = static_cast<int>(list.size());
    if (count == 0) return typename decltype(list)::value_type{};
    return list[static_cast<size_t>((IndexOf(list, item) + 1) % count)];
  }

  // The item before `item`, wrapping to the last; for an absent item, the one before the last;
  // the empty value for an empty sequence.
  template <class Seq, class Item>
  static auto GetPrevItem(const Seq& seq, const Item& item) {
    const auto list = ToList(seq);
    const int count = static_cast<int>(list.size());
    if (count == 0) return typename decltype(list)::value_type{};
    return list[static_cast<size_t>((IndexOf(list, item) + count - 1) % count)];
  }

  // A uniformly drawn item (engine::Random); the empty value for an empty sequence.
  template <class Seq>
  static auto GetRandomItem(const Seq& seq) {
    const auto list = ToList(seq);
    if (list.empty()) return typename decltype(list)::value_type{};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

 private:
  template <class Seq>
  static auto ToList(const Seq& seq) {
    using Item = std::decay_t<decltype(*std::begin(seq))>;
    return std::vector<Item>(std::begin(seq), std::end(seq));
  }

  template <class List, class Item>
  static int IndexOf(const List& list, const Item& item) {
    const auto at = std::find(list.begin(), list.end(), item);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
  }
};
