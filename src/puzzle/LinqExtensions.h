#pragma once
// Sequence, list and map helpers used across the game instead of hand-written
// loops: random picks (all through the process-wide platform::Random), picks
// without repetition, filters by position and get-or-insert map access.
//
// Eager helpers read their input when called. The lazy ones (GetRandom with a
// count, SkipAllWhile, Indexes, FindAllIndexes, Select) return small views that
// do nothing until walked, read the input step by step, and start again from
// the input on every walk. A view keeps a reference to an input that is a named
// object (which must outlive the view) and takes ownership of a temporary one.
// Pickers that need the whole input first copy it, so the input never changes.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Errors.h"
#include "platform/Random.h"

namespace LinqExtensions {

namespace detail {

template <class R>
using Iterator = decltype(std::begin(std::declval<const R&>()));

template <class R>
using Element = std::remove_cvref_t<decltype(*std::begin(std::declval<const R&>()))>;

// The input of a lazy view: a pointer to a named input, or the input itself
// when the caller passed a temporary.
template <class R>
class Source {
public:
    using Stored = std::remove_cvref_t<R>;
    static constexpr bool BY_REFERENCE = std::is_lvalue_reference_v<R>;

    explicit Source(R&& input) : _value(Take(std::forward<R>(input))) {}

    const Stored& Get() const {
        if constexpr (BY_REFERENCE)
            return *_value;
        else
            return _value;
    }

private:
    static auto Take(R&& input) {
        if constexpr (BY_REFERENCE)
            return static_cast<const Stored*>(&input);
        else
            return Stored(std::move(input));
    }

    std::conditional_t<BY_REFERENCE, const Stored*, Stored> _value;
};

template <class R>
std::vector<Element<R>> Snapshot(const R& input) {
    return std::vector<Element<R>>(std::begin(input), std::end(input));
}

[[noreturn]] inline void ThrowIndexOutOfRange(std::size_t index, std::size_t size) {
    throw platform::ArgumentOutOfRangeError(
        "index", std::to_string(index),
        size == 0 ? "The list is empty, so there is nothing at position " + std::to_string(index)
                  : "Position " + std::to_string(index) + " is past the end of a list of " + std::to_string(size));
}

template <class T>
const T& At(const std::vector<T>& list, std::size_t index) {
    if (index >= list.size()) ThrowIndexOutOfRange(index, list.size());
    return list[index];
}

// Walks an input keeping the elements for which a predicate of (element,
// position) is false. Elements that the input produces by value are kept in
// the iterator so each is read once.
template <class R, class Pred>
class SkipAllWhileView {
    using BaseIt = Iterator<std::remove_cvref_t<R>>;
    using BaseRef = decltype(*std::declval<const BaseIt&>());
    static constexpr bool CACHE = !std::is_lvalue_reference_v<BaseRef>;

public:
    using value_type = Element<std::remove_cvref_t<R>>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = SkipAllWhileView::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<CACHE, const value_type&, BaseRef>;
        using pointer = std::add_pointer_t<std::remove_reference_t<reference>>;

        iterator() = default;
        iterator(BaseIt current, BaseIt end, const Pred* predicate)
            : _current(std::move(current)), _end(std::move(end)), _predicate(predicate) {
            Settle();
        }

        reference operator*() const {
            if constexpr (CACHE)
                return *_cache;
            else
                return *_current;
        }
        pointer operator->() const { return std::addressof(**this); }
        iterator& operator++() {
            ++_current;
            Settle();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& other) const { return _current == other._current; }
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        // Moves to the next element the predicate keeps, or to the end.
        void Settle() {
            for (; _current != _end; ++_current) {
                bool skip;
                if constexpr (CACHE) {
                    _cache.emplace(*_current);
                    skip = (*_predicate)(*_cache, _position);
                } else {
                    skip = (*_predicate)(*_current, _position);
                }
                ++_position;
                if (!skip) return;
            }
        }

        BaseIt _current{};
        BaseIt _end{};
        const Pred* _predicate = nullptr;
        int _position = 0;
        std::conditional_t<CACHE, std::optional<value_type>, char> _cache{};
    };

    SkipAllWhileView(R&& input, Pred predicate) : _source(std::forward<R>(input)), _predicate(std::move(predicate)) {}

    iterator begin() const { return iterator(std::begin(_source.Get()), std::end(_source.Get()), &_predicate); }
    iterator end() const { return iterator(std::end(_source.Get()), std::end(_source.Get()), &_predicate); }

private:
    Source<R> _source;
    Pred _predicate;
};

// Walks an input producing f(element) for each element, computed when read.
template <class R, class F>
class SelectView {
    using BaseIt = Iterator<std::remove_cvref_t<R>>;

public:
    using value_type = std::remove_cvref_t<std::invoke_result_t<const F&, Element<std::remove_cvref_t<R>>>>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = SelectView::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        using pointer = void;

        iterator() = default;
        iterator(BaseIt current, const F* f) : _current(std::move(current)), _f(f) {}

        value_type operator*() const { return (*_f)(*_current); }
        iterator& operator++() {
            ++_current;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++_current;
            return old;
        }
        bool operator==(const iterator& other) const { return _current == other._current; }
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        BaseIt _current{};
        const F* _f = nullptr;
    };

    SelectView(R&& input, F f) : _source(std::forward<R>(input)), _f(std::move(f)) {}

    iterator begin() const { return iterator(std::begin(_source.Get()), &_f); }
    iterator end() const { return iterator(std::end(_source.Get()), &_f); }

private:
    Source<R> _source;
    F _f;
};

// Produces the positions whose element equals a target.
template <class R>
class FindAllIndexesView {
    using BaseIt = Iterator<std::remove_cvref_t<R>>;

public:
    using value_type = int;
    using Target = Element<std::remove_cvref_t<R>>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using reference = int;
        using pointer = void;

        iterator() = default;
        iterator(BaseIt current, BaseIt end, const Target* target)
            : _current(std::move(current)), _end(std::move(end)), _target(target) {
            Settle();
        }

        int operator*() const { return _position; }
        iterator& operator++() {
            ++_current;
            ++_position;
            Settle();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& other) const { return _current == other._current; }
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        void Settle() {
            for (; _current != _end; ++_current, ++_position)
                if (*_current == *_target) return;
        }

        BaseIt _current{};
        BaseIt _end{};
        const Target* _target = nullptr;
        int _position = 0;
    };

    FindAllIndexesView(R&& input, Target target) : _source(std::forward<R>(input)), _target(std::move(target)) {}

    iterator begin() const { return iterator(std::begin(_source.Get()), std::end(_source.Get()), &_target); }
    iterator end() const { return iterator(std::end(_source.Get()), std::end(_source.Get()), &_target); }

private:
    Source<R> _source;
    Target _target;
};

// Draws `count` elements without repetition. The snapshot and the length
// check happen when the walk starts; each step draws once.
template <class R>
class RandomPickView {
public:
    using value_type = Element<std::remove_cvref_t<R>>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = RandomPickView::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = const value_type&;
        using pointer = const value_type*;

        iterator() = default;
        // The end of the walk.
        explicit iterator(std::nullptr_t) {}
        iterator(std::vector<value_type> remaining, int count)
            : _state(std::make_shared<State>(State{std::move(remaining), 0, count})) {
            if (count > 0) Draw();
            else _state.reset();
        }

        reference operator*() const { return _state->remaining[_state->drawn]; }
        pointer operator->() const { return &**this; }
        iterator& operator++() {
            auto& state = *_state;
            state.remaining.erase(state.remaining.begin() + static_cast<std::ptrdiff_t>(state.drawn));
            if (--state.left > 0) Draw();
            else _state.reset();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const { return _state == other._state; }
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        struct State {
            std::vector<value_type> remaining;
            std::size_t drawn;
            int left;
        };

        void Draw() {
            _state->drawn = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(_state->remaining.size())));
        }

        std::shared_ptr<State> _state;
    };

    RandomPickView(R&& input, int count) : _source(std::forward<R>(input)), _count(count) {}

    iterator begin() const {
        if (_count <= 0) return iterator(nullptr);
        auto snapshot = Snapshot(_source.Get());
        if (snapshot.size() < static_cast<std::size_t>(_count))
            throw platform::InvalidOperationError("Cannot pick " + std::to_string(_count) + " distinct elements from " +
                                                  std::to_string(snapshot.size()));
        return iterator(std::move(snapshot), _count);
    }
    iterator end() const { return iterator(nullptr); }

private:
    Source<R> _source;
    int _count;
};

// Whether an action or predicate argument is absent (nullptr or an empty std::function).
template <class F>
constexpr bool IsNull(const F& f) {
    if constexpr (std::is_same_v<F, std::nullptr_t>)
        return true;
    else if constexpr (std::is_pointer_v<F> || std::is_constructible_v<bool, const F&>)
        return !static_cast<bool>(f);
    else
        return false;
}

} // namespace detail

template <class R>
using ElementOf = detail::Element<std::remove_cvref_t<R>>;

// Walks any sequence (a lazy view included) into a vector.
template <class R>
std::vector<ElementOf<R>> ToVector(const R& sequence) {
    return detail::Snapshot(sequence);
}

// One element drawn with equal probability; `index` (when given) receives its
// position. An empty input raises ArgumentOutOfRangeError.
template <class R>
ElementOf<R> GetRandom(const R& enumerable, int* index) {
    auto list = detail::Snapshot(enumerable);
    int i = platform::Random::Range(0, static_cast<int>(list.size()));
    if (index) *index = i;
    return detail::At(list, static_cast<std::size_t>(i));
}

template <class R>
ElementOf<R> GetRandom(const R& enumerable) {
    return GetRandom(enumerable, static_cast<int*>(nullptr));
}

// `count` elements at different positions, drawn as the walk proceeds. Fewer
// than `count` elements raise InvalidOperationError when the walk starts.
template <class R>
auto GetRandom(R&& enumerable, int count) {
    return detail::RandomPickView<R>(std::forward<R>(enumerable), count);
}

// A drawn element, or the default value without any draw for an empty input.
template <class R>
ElementOf<R> GetRandomOrDefault(const R& enumerable) {
    auto list = detail::Snapshot(enumerable);
    if (list.empty()) return ElementOf<R>{};
    return GetRandom(list);
}

// Element i is drawn with weight factor^i (weights 1, factor, factor², ...).
template <class R>
ElementOf<R> GetRandomWithReduceFactor(const R& enumerable, float factor) {
    auto list = detail::Snapshot(enumerable);
    std::vector<float> weights(list.size());
    float sum = 0.0f;
    float weight = 1.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) weight *= factor;
        weights[i] = weight;
        sum += weight;
    }
    float r = platform::Random::Range(0.0f, sum);
    for (std::size_t i = 0; i < list.size(); ++i) {
        r -= weights[i];
        if (r <= 0.0f) return list[i];
    }
    // Rounding can leave a sliver above zero.
    return GetRandom(list);
}

// The distinct elements of the input other than `item`, in first-seen order.
template <class R>
std::vector<ElementOf<R>> ExceptOne(const R& enumerable, const ElementOf<R>& item) {
    std::vector<ElementOf<R>> result;
    for (const auto& element : enumerable) {
        if (element == item) continue;
        if (std::find(result.begin(), result.end(), element) == result.end()) result.push_back(element);
    }
    return result;
}

// Every element for which predicate(element, position) is false. Unlike a
// skip-while, every element is tested.
template <class R, class Pred>
auto SkipAllWhile(R&& enumerable, Pred predicate) {
    return detail::SkipAllWhileView<R, Pred>(std::forward<R>(enumerable), std::move(predicate));
}

// The elements at the listed positions, in input order; each position once,
// positions past the end produce nothing.
template <class R>
auto Indexes(R&& enumerable, std::vector<int> indexes) {
    return SkipAllWhile(std::forward<R>(enumerable), [indexes = std::move(indexes)](const auto&, int position) {
        return std::find(indexes.begin(), indexes.end(), position) == indexes.end();
    });
}

// The positions whose element equals `targetItem`.
template <class R>
auto FindAllIndexes(R&& enumerable, ElementOf<R> targetItem) {
    return detail::FindAllIndexesView<R>(std::forward<R>(enumerable), std::move(targetItem));
}

// f(element) for each element, computed as the walk reads it.
template <class R, class F>
auto Select(R&& enumerable, F f) {
    return detail::SelectView<R, F>(std::forward<R>(enumerable), std::move(f));
}

// The first element satisfying `predicate` (or simply the first element when
// the predicate is absent), else `value`.
template <class R, class Pred>
ElementOf<R> FirstOrValue(const R& enumerable, const Pred& predicate, ElementOf<R> value) {
    auto list = detail::Snapshot(enumerable);
    if (detail::IsNull(predicate)) return list.empty() ? value : list.front();
    if constexpr (!std::is_same_v<Pred, std::nullptr_t>) {
        for (const auto& element : list)
            if (std::invoke(predicate, element)) return element;
    }
    return value;
}

template <class R>
ElementOf<R> FirstOrValue(const R& enumerable, ElementOf<R> value) {
    return FirstOrValue(enumerable, nullptr, std::move(value));
}

// The value under `key`, or the default value / `defValue` when it is missing.
template <class Map>
typename Map::mapped_type GetOrDefault(const Map& dict, const typename Map::key_type& key) {
    auto it = dict.find(key);
    return it == dict.end() ? typename Map::mapped_type{} : it->second;
}

template <class Map>
typename Map::mapped_type GetOrDefault(const Map& dict, const typename Map::key_type& key,
                                       typename Map::mapped_type defValue) {
    auto it = dict.find(key);
    return it == dict.end() ? defValue : it->second;
}

// The value under `key`, storing create(key) first when the key is missing
// (create is called only then).
template <class Map, class Create>
typename Map::mapped_type& GetAddIfNeeded(Map& dict, const typename Map::key_type& key, Create&& create) {
    auto it = dict.find(key);
    if (it == dict.end()) it = dict.emplace(key, std::invoke(create, key)).first;
    return it->second;
}

template <class Map>
void AddOrUpdate(Map& dict, const typename Map::key_type& key, typename Map::mapped_type val) {
    dict.insert_or_assign(key, std::move(val));
}

// Removes and returns the element at `index`; out of range gives the default
// value and leaves the list unchanged.
template <class T, class A>
T GetAndRemove(std::vector<T, A>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T{};
    T item = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    return item;
}

// Removes and returns the first element equal to `item`. For lists of int the
// position form above is the one called.
template <class T, class A>
    requires(!std::is_same_v<T, int>)
T GetAndRemove(std::vector<T, A>& list, const std::type_identity_t<T>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return T{};
    return GetAndRemove(list, static_cast<int>(it - list.begin()));
}

// Walks the whole input calling action(element), or action(element, position)
// when the action takes a position. An absent action still walks the input.
template <class R, class Action>
void ForEach(const R& enumerable, const Action& action) {
    using T = ElementOf<R>;
    bool absent = detail::IsNull(action);
    int position = 0;
    for (auto it = std::begin(enumerable), end = std::end(enumerable); it != end; ++it, ++position) {
        if (absent) continue;
        if constexpr (std::is_same_v<Action, std::nullptr_t>) {
        } else if constexpr (std::is_invocable_v<const Action&, const T&, int>) {
            std::invoke(action, *it, position);
        } else {
            std::invoke(action, *it);
        }
    }
}

} // namespace LinqExtensions
