#pragma once

// Declarative statements of what a correctly set-up scene component holds in
// its fields, for a development-time check of scenes and object templates;
// the running game never reads them.
namespace QF::Utils::CommonValidator::Attributes {

struct ValidationAttribute {
    virtual ~ValidationAttribute() = default;
};

// CheckPrefab: object templates are examined as well as scene objects.
struct BaseGameComponentAttribute : ValidationAttribute {
    bool CheckPrefab = true;

protected:
    explicit BaseGameComponentAttribute(bool checkPrefab) : CheckPrefab(checkPrefab) {}
};

// The field is set.
struct ExpectNotNullAttribute : BaseGameComponentAttribute {
    explicit ExpectNotNullAttribute(bool checkPrefab = true) : BaseGameComponentAttribute(checkPrefab) {}
};

// The field is a non-empty text.
struct ExpectNotNullOrEmptyStringAttribute : BaseGameComponentAttribute {
    explicit ExpectNotNullOrEmptyStringAttribute(bool checkPrefab = true) : BaseGameComponentAttribute(checkPrefab) {}
};

// The field is a collection of at least MinCollectionSize entries, without
// empty entries unless AllowNullNodes.
struct ExpectNotNullOrEmptyCollectionAttribute : BaseGameComponentAttribute {
    bool AllowNullNodes = false;
    unsigned MinCollectionSize = 1;

    ExpectNotNullOrEmptyCollectionAttribute() : BaseGameComponentAttribute(true) {}
    ExpectNotNullOrEmptyCollectionAttribute(bool allowNullNodes, bool checkPrefab)
        : BaseGameComponentAttribute(checkPrefab), AllowNullNodes(allowNullNodes) {}
};

// The field's count lies within the bounds, or is exactly ExactCount; unset bounds are -1.
struct CountAttribute : BaseGameComponentAttribute {
    int MinCount = -1;
    int MaxCount = -1;
    int ExactCount = -1;

    CountAttribute(int minCount, int maxCount, bool checkPrefab)
        : BaseGameComponentAttribute(checkPrefab), MinCount(minCount), MaxCount(maxCount) {}
    CountAttribute(int exactCount, bool checkPrefab) : BaseGameComponentAttribute(checkPrefab), ExactCount(exactCount) {}
};

// The field does not hold the enumeration value with that number.
struct EnumNotEqualsAttribute : BaseGameComponentAttribute {
    int EnumIntValue;

    EnumNotEqualsAttribute(int enumIntValue, bool checkPrefab)
        : BaseGameComponentAttribute(checkPrefab), EnumIntValue(enumIntValue) {}
};

// The field is true.
struct IsTrueAttribute : BaseGameComponentAttribute {
    explicit IsTrueAttribute(bool checkPrefab) : BaseGameComponentAttribute(checkPrefab) {}
};

}  // namespace QF::Utils::CommonValidator::Attributes
