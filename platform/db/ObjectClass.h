#pragma once
// A typed class of stored objects: a plain struct that declares its schema once, as a list of
// bindings from property names to members, and converts to and from the generic Object.
//
//   struct Note {
//     std::string noteID;
//     std::optional<std::string> text;
//     int64_t likes = 0;
//     static const db::ObjectClass<Note>& objectClass() {
//       static const db::ObjectClass<Note> cls("Note",
//           {{"noteID", &Note::noteID}, {"text", &Note::text}, {"likes", &Note::likes}}, "noteID");
//       return cls;
//     }
//   };
//
// Member types give the property types: std::string (text), bool, integers (stored as 64-bit
// integers), double, and std::optional of each for an optional property.
#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Object.h"
#include "platform/db/ObjectSchema.h"

namespace db {

template <class M>
struct MemberTraits;

template <>
struct MemberTraits<std::string> {
  static constexpr PropertyType type = PropertyType::Text;
  static FieldValue get(const std::string& member) { return member; }
  static void set(std::string& member, const FieldValue& value) { member = value.text(); }
};

template <>
struct MemberTraits<bool> {
  static constexpr PropertyType type = PropertyType::Bool;
  static FieldValue get(bool member) { return member; }
  static void set(bool& member, const FieldValue& value) { member = value.boolValue(); }
};

template <std::integral I>
  requires(!std::same_as<I, bool>)
struct MemberTraits<I> {
  static constexpr PropertyType type = PropertyType::Int;
  static FieldValue get(I member) { return member; }
  static void set(I& member, const FieldValue& value) { member = base::clampedTo<I>(value.intValue()); }
};

template <>
struct MemberTraits<double> {
  static constexpr PropertyType type = PropertyType::Double;
  static FieldValue get(double member) { return member; }
  static void set(double& member, const FieldValue& value) { member = value.doubleValue(); }
};

template <class M>
concept StorableMember = requires { MemberTraits<M>::type; };

template <class T>
struct PropertyBinding {
  template <StorableMember M>
  PropertyBinding(std::string name, M T::*member)
      : property{std::move(name), MemberTraits<M>::type, false},
        get([member](const T& object) { return MemberTraits<M>::get(object.*member); }),
        set([member](T& object, const FieldValue& value) { MemberTraits<M>::set(object.*member, value); }) {}

  template <StorableMember M>
  PropertyBinding(std::string name, std::optional<M> T::*member)
      : property{std::move(name), MemberTraits<M>::type, true},
        get([member](const T& object) { return FieldValue(object.*member); }),
        set([member](T& object, const FieldValue& value) {
          if (value.isNull()) {
            (object.*member).reset();
          } else {
            M decoded{};
            MemberTraits<M>::set(decoded, value);
            object.*member = std::move(decoded);
          }
        }) {}

  Property property;
  std::function<FieldValue(const T&)> get;
  std::function<void(T&, const FieldValue&)> set;
};

template <class T>
class ObjectClass {
 public:
  // Throws StoreError(InvalidSchema) as ObjectSchema does.
  ObjectClass(std::string className, std::initializer_list<PropertyBinding<T>> bindings,
              std::optional<std::string> primaryKey = std::nullopt)
      : bindings_(bindings), schema_(std::make_shared<const ObjectSchema>(std::move(className), properties(bindings_),
                                                                          std::move(primaryKey))) {}

  const std::shared_ptr<const ObjectSchema>& schema() const { return schema_; }
  const std::string& className() const { return schema_->className(); }

  Object toObject(const T& value) const {
    Object object(schema_);
    for (size_t i = 0; i < bindings_.size(); ++i) object.setValueAt(i, bindings_[i].get(value));
    return object;
  }

  // Sets one member from a value of its property. Throws StoreError(UnknownProperty).
  void assign(T& value, std::string_view property, const FieldValue& field) const {
    bindings_[schema_->requireIndex(property)].set(value, field);
  }

  // Reads the properties by name, so an object of an older or wider schema of the class reads too;
  // properties the object lacks keep the member's initial value.
  T fromObject(const Object& object) const {
    T value{};
    const bool sameLayout = object.schemaPointer() == schema_ || object.schema() == *schema_;
    for (size_t i = 0; i < bindings_.size(); ++i) {
      if (sameLayout) {
        bindings_[i].set(value, object.valueAt(i));
      } else if (auto index = object.schema().indexOf(bindings_[i].property.name)) {
        bindings_[i].set(value, object.valueAt(*index));
      }
    }
    return value;
  }

 private:
  static std::vector<Property> properties(const std::vector<PropertyBinding<T>>& bindings) {
    std::vector<Property> list;
    list.reserve(bindings.size());
    for (const auto& binding : bindings) list.push_back(binding.property);
    return list;
  }

  std::vector<PropertyBinding<T>> bindings_;
  std::shared_ptr<const ObjectSchema> schema_;
};

// A typed class is a type with a static objectClass() returning its ObjectClass.
template <class T>
concept StoredClass = requires {
  { T::objectClass() } -> std::same_as<const ObjectClass<T>&>;
};

}  // namespace db
