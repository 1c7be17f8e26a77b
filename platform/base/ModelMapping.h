#pragma once
// Value models read from the server's JSON. A model declares ONE key table, a list of bindings from a
// JSON key to a member; mapping from a dictionary, encoding back to a dictionary and equality of two
// models all come from that table, so the three can never disagree.
//
//   struct Person {
//     std::optional<std::string> name;
//     int64_t age = 0;
//     static const base::KeyTable<Person>& keyTable() {
//       static const base::KeyTable<Person> table{{"name", &Person::name}, {"age", &Person::age}};
//       return table;
//     }
//   };
//   auto people = base::modelsFromArray<Person>(reply["data"]);
//
// The transformer of a binding follows from the member's type:
//   std::string            text as sent; a number or bool becomes its decimal text; null gives ""
//   std::optional<string>  the same; null gives absent
//   integers (int64_t...)  a number, or a numeric text read leniently ("12" -> 12, "abc" -> 0); null 0;
//                          held at the member type's ends, never wrapped
//   bool                   a bool, a number (non-zero) or a text ("1", "true", "yes"); null NO
//   double, float          a number or a numeric text; null 0
//   std::optional<number>  as above; null gives absent
//   a model (has keyTable) a dictionary mapped into a fresh model; null gives the empty model
//   std::optional<model>   the same; null gives absent
//   std::vector<E>         an array, each element read as E (elements E cannot read, such as a text
//                          in an array of models, are skipped); null gives the empty list
//   base::Value            the JSON as it stands
// Binding::custom takes a decoder, an encoder and an equality of its own.
//
// A key missing from the dictionary leaves its member untouched; a value of a kind the transformer
// cannot read (an array for a text, say) leaves it untouched too, so bad input loses nothing.
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Value.h"

namespace base {

template <class T>
class KeyTable;

// A model is anything with a static keyTable() returning its KeyTable.
template <class T>
concept KeyedModel = requires {
  { T::keyTable() } -> std::same_as<const KeyTable<T>&>;
};

// How one member type reads from and writes to JSON. decode leaves the member as it is when the value
// cannot be read as that type.
template <class M>
struct FieldCodec;

// Each codec says which non-null JSON values it can read (accepts) and reads them (decode); decode
// of null gives the member's empty value and leaves the member as it is for a value it cannot read.
template <>
struct FieldCodec<std::string> {
  static bool accepts(const Value& value) { return isScalar(value); }
  static void decode(std::string& member, const Value& value);
  static Value encode(const std::string& member) { return member; }
  static bool equal(const std::string& a, const std::string& b) { return a == b; }
  static bool isScalar(const Value& value) { return value.is_string() || value.is_number() || value.is_boolean(); }
};

template <>
struct FieldCodec<bool> {
  static bool accepts(const Value& value) { return FieldCodec<std::string>::isScalar(value); }
  static void decode(bool& member, const Value& value);
  static Value encode(bool member) { return member; }
  static bool equal(bool a, bool b) { return a == b; }
};

template <std::floating_point F>
struct FieldCodec<F> {
  static bool accepts(const Value& value) { return FieldCodec<std::string>::isScalar(value); }
  static void decode(F& member, const Value& value) {
    if (value.is_null()) {
      member = 0;
    } else if (accepts(value)) {
      member = static_cast<F>(doubleValue(value));
    }
  }
  static Value encode(F member) { return member; }
  static bool equal(F a, F b) { return a == b; }
};

template <>
struct FieldCodec<Value> {
  static bool accepts(const Value&) { return true; }
  static void decode(Value& member, const Value& value) { member = value; }
  static Value encode(const Value& member) { return member; }
  static bool equal(const Value& a, const Value& b) { return a == b; }
};

// "Number or numeric text -> integer": numbers, numeric texts (read leniently, "12" -> 12) and bools.
template <std::integral I>
  requires(!std::same_as<I, bool>)
struct FieldCodec<I> {
  static bool accepts(const Value& value) { return FieldCodec<std::string>::isScalar(value); }
  static void decode(I& member, const Value& value) {
    if (value.is_null()) {
      member = 0;
    } else if (accepts(value)) {
      member = clampedTo<I>(intValue(value));
    }
  }
  static Value encode(I member) { return member; }
  static bool equal(I a, I b) { return a == b; }
};

template <class X>
struct FieldCodec<std::optional<X>> {
  static bool accepts(const Value& value) { return FieldCodec<X>::accepts(value); }
  static void decode(std::optional<X>& member, const Value& value) {
    if (value.is_null()) {
      member.reset();
    } else if (FieldCodec<X>::accepts(value)) {
      X decoded{};
      FieldCodec<X>::decode(decoded, value);
      member = std::move(decoded);
    }
  }
  static Value encode(const std::optional<X>& member) {
    return member ? FieldCodec<X>::encode(*member) : Value(nullptr);
  }
  static bool equal(const std::optional<X>& a, const std::optional<X>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || FieldCodec<X>::equal(*a, *b);
  }
};

template <KeyedModel M>
struct FieldCodec<M> {
  static bool accepts(const Value& value) { return value.is_object(); }
  static void decode(M& member, const Value& value) {
    if (value.is_null()) {
      member = M{};
    } else if (value.is_object()) {
      M fresh{};
      M::keyTable().map(fresh, value);
      member = std::move(fresh);
    }
  }
  static Value encode(const M& member) { return M::keyTable().encode(member); }
  static bool equal(const M& a, const M& b) { return M::keyTable().equal(a, b); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static bool accepts(const Value& value) { return value.is_array(); }
  static void decode(std::vector<E>& member, const Value& value) {
    if (value.is_null()) {
      member.clear();
      return;
    }
    if (!value.is_array()) return;
    std::vector<E> elements;
    elements.reserve(value.size());
    for (const Value& element : value) {
      if (!FieldCodec<E>::accepts(element)) continue;
      E decoded{};
      FieldCodec<E>::decode(decoded, element);
      elements.push_back(std::move(decoded));
    }
    member = std::move(elements);
  }
  static Value encode(const std::vector<E>& member) {
    Value array = Value::array();
    for (const E& element : member) array.push_back(FieldCodec<E>::encode(element));
    return array;
  }
  static bool equal(const std::vector<E>& a, const std::vector<E>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!FieldCodec<E>::equal(a[i], b[i])) return false;
    }
    return true;
  }
};

// One row of a key table: a JSON key and how it reads into, writes from and compares the model.
template <class T>
struct Binding {
  using Decoder = std::function<void(T&, const Value&)>;
  using Encoder = std::function<Value(const T&)>;
  using Equality = std::function<bool(const T&, const T&)>;

  template <class M>
  Binding(std::string jsonKey, M T::*member)
      : key(std::move(jsonKey)),
        decode([member](T& model, const Value& value) { FieldCodec<M>::decode(model.*member, value); }),
        encode([member](const T& model) { return FieldCodec<M>::encode(model.*member); }),
        equal([member](const T& a, const T& b) { return FieldCodec<M>::equal(a.*member, b.*member); }) {}

  // A transformer of one's own. Without an equality, two models compare equal on this key when
  // they encode to the same JSON.
  static Binding custom(std::string jsonKey, Decoder decoder, Encoder encoder, Equality equality = {}) {
    if (!equality) {
      equality = [encoder](const T& a, const T& b) { return encoder(a) == encoder(b); };
    }
    return Binding(std::move(jsonKey), std::move(decoder), std::move(encoder), std::move(equality));
  }

  std::string key;
  Decoder decode;
  Encoder encode;
  Equality equal;

 private:
  Binding(std::string jsonKey, Decoder decoder, Encoder encoder, Equality equality)
      : key(std::move(jsonKey)), decode(std::move(decoder)), encode(std::move(encoder)), equal(std::move(equality)) {}
};

template <class T>
class KeyTable {
 public:
  KeyTable(std::initializer_list<Binding<T>> bindings) : bindings_(bindings) {}

  // Reads every bound key present in the dictionary into the model. Answers false (and changes
  // nothing) when the value is not a dictionary.
  bool map(T& model, const Value& dictionary) const {
    if (!dictionary.is_object()) return false;
    for (const Binding<T>& binding : bindings_) {
      auto it = dictionary.find(binding.key);
      if (it != dictionary.end()) binding.decode(model, *it);
    }
    return true;
  }

  // A dictionary with every bound key, in table order; absent values encode as null.
  Value encode(const T& model) const {
    Value dictionary = Value::object();
    for (const Binding<T>& binding : bindings_) dictionary[binding.key] = binding.encode(model);
    return dictionary;
  }

  bool equal(const T& a, const T& b) const {
    for (const Binding<T>& binding : bindings_) {
      if (!binding.equal(a, b)) return false;
    }
    return true;
  }

  const std::vector<Binding<T>>& bindings() const { return bindings_; }

 private:
  std::vector<Binding<T>> bindings_;
};

// A new model from a dictionary, or none when the value is not a dictionary.
template <KeyedModel T>
std::optional<T> modelFromDictionary(const Value& dictionary) {
  if (!dictionary.is_object()) return std::nullopt;
  T model{};
  T::keyTable().map(model, dictionary);
  return model;
}

// Reads a dictionary into an existing model; keys the dictionary lacks keep their values.
template <KeyedModel T>
bool mapModel(T& model, const Value& dictionary) {
  return T::keyTable().map(model, dictionary);
}

// One model per dictionary of the array, in order; elements that are not dictionaries are skipped,
// and a value that is not an array gives the empty list.
template <KeyedModel T>
std::vector<T> modelsFromArray(const Value& array) {
  std::vector<T> models;
  if (!array.is_array()) return models;
  models.reserve(array.size());
  for (const Value& element : array) {
    if (!element.is_object()) continue;
    T model{};
    T::keyTable().map(model, element);
    models.push_back(std::move(model));
  }
  return models;
}

template <KeyedModel T>
Value modelToDictionary(const T& model) {
  return T::keyTable().encode(model);
}

template <KeyedModel T>
Value modelsToArray(const std::vector<T>& models) {
  return FieldCodec<std::vector<T>>::encode(models);
}

template <KeyedModel T>
bool modelsEqual(const T& a, const T& b) {
  return T::keyTable().equal(a, b);
}

}  // namespace base
