// Change-counted constants and the shader's reference count, without a device.
#include <gtest/gtest.h>

#include "ReportCapture.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"

namespace orbix {
namespace {

// The counter is how a user of the constant notices a new value. It moves by one when a component
// differs and stays put when the same numbers are set again.
TEST(ShaderConstantValue, CountsOnlyRealChanges) {
    ShaderConstantValue c;
    c.SetVector3(1, 2, 3);
    const uint32_t afterFirst = c.ChangeCounter();
    EXPECT_EQ(c.Type(), kConstantVec3);
    EXPECT_EQ(c.FloatCount(), 3);

    c.SetVector3(1, 2, 3);
    EXPECT_EQ(c.ChangeCounter(), afterFirst) << "an unchanged value must not force a re-upload";
    c.SetVector3(1, 2, 4);
    EXPECT_EQ(c.ChangeCounter(), afterFirst + 1);
    EXPECT_FLOAT_EQ(c.Values()[2], 4.0f);
}

TEST(ShaderConstantValue, TypeIsFixedByTheFirstSetter) {
    ShaderConstantValue c;
    c.SetFloat(2.0f);
    const uint32_t counter = c.ChangeCounter();
    // The call is dropped as a whole: type, counter and stored value stay those of the float.
    c.SetVector4(9, 9, 9, 9);
    EXPECT_EQ(c.Type(), kConstantFloat);
    EXPECT_EQ(c.ChangeCounter(), counter);
    EXPECT_FLOAT_EQ(c.Values()[0], 2.0f);
}

// Unlike the vector setters, SetMatrix4() counts a change without comparing, so setting an equal
// matrix still moves the counter by one.
TEST(ShaderConstantValue, Matrix4AlwaysCountsAChange) {
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ShaderConstantValue c;
    c.SetMatrix4(m);
    const uint32_t counter = c.ChangeCounter();
    c.SetMatrix4(m);
    EXPECT_EQ(c.ChangeCounter(), counter + 1);
}

// Code that remembers the last counter it sent could take a new constant for an old one if numbers
// were reused. A fresh constant therefore starts above the dead one, even before its first setter.
TEST(ShaderConstantValue, NewConstantNeverReusesADestroyedCounter) {
    uint32_t old;
    {
        ShaderConstantValue c;
        for (int i = 0; i < 5; ++i)
            c.SetFloat(static_cast<float>(i));
        old = c.ChangeCounter();
    }
    ShaderConstantValue fresh;
    EXPECT_GT(fresh.ChangeCounter(), old);
}

TEST(ShaderConstantArray, GrowsWithZeroedElementsAndKeepsOldOnes) {
    ShaderConstantArray a;
    a.SetElementVector4(0, 1, 2, 3, 4);
    // Writing index 3 to an array of one element makes it four long. Elements 1 and 2, floats 4 to
    // 11, become zero, and element 3 begins at float 3 * 4 = 12.
    a.SetElementVector4(3, 5, 6, 7, 8);
    ASSERT_EQ(a.ElementCount(), 4u);
    EXPECT_TRUE(a.IsArray());
    EXPECT_EQ(a.BaseType(), kConstantVec4);
    const float* v = a.Values();
    EXPECT_FLOAT_EQ(v[0], 1);
    EXPECT_FLOAT_EQ(v[3], 4);
    for (int i = 4; i < 12; ++i)
        EXPECT_FLOAT_EQ(v[i], 0) << i;
    EXPECT_FLOAT_EQ(v[12], 5);
}

TEST(ShaderConstantArray, IndexAboveLimitIsIgnored) {
    ShaderConstantArray a;
    // The rejected index must not fix the type either. The highest accepted index is 65534, which
    // gives 65535 elements.
    a.SetElementVector4(65535, 1, 1, 1, 1);
    EXPECT_EQ(a.ElementCount(), 0u);
    EXPECT_EQ(a.Type(), kConstantUntyped);
    a.SetElementVector4(65534, 1, 1, 1, 1);
    EXPECT_EQ(a.ElementCount(), 65535u);
}

TEST(ShaderConstantArray, ElementOfAnotherTypeIsIgnored) {
    ShaderConstantArray a;
    const float f = 3.0f;
    a.SetElement(0, kConstantFloat, &f);
    // The first element made this a float array, so the vector is dropped and the array does not
    // grow to index 1.
    a.SetElementVector4(1, 1, 1, 1, 1);
    EXPECT_EQ(a.ElementCount(), 1u);
}

TEST(BuiltInConstants, NamesAndIndicesRoundTrip) {
    EXPECT_EQ(FindBuiltInConstant("orbix_World"), kBuiltInWorld);
    EXPECT_EQ(FindBuiltInConstant("textureBounds7"), kBuiltInTextureBounds0 + 7);
    EXPECT_EQ(FindBuiltInConstant("myUniform"), 0);
    // Index 0 is the answer for an unknown name, so the built-in constants start at 1.
    for (int i = 1; i < kBuiltInCount; ++i)
        EXPECT_EQ(FindBuiltInConstant(BuiltInConstantName(i)), i);
}

// Matrices are stored by column, which puts the x translation at element 12. Scaling first leaves
// it at 5; the opposite order would double it to 10.
TEST(MatrixProduct, AppliesTheRightOperandFirst) {
    // a: translate x by 5; b: scale by 2. a*b moves a point after scaling it.
    const float a[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    const float b[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    float out[16];
    MultiplyMatrix4(a, b, out);
    EXPECT_FLOAT_EQ(out[0], 2);
    EXPECT_FLOAT_EQ(out[12], 5);
}

TEST(ShaderReferences, ReleasingBelowZeroReports) {
    test::ReportCapture reports;
    Shader shader;
    shader.AddRef();
    shader.Release();
    EXPECT_TRUE(reports.errors.empty());
    // The count goes 0, 1, 0, -1. Release() reports the surplus call but still subtracts, and it
    // does not delete the shader, which here lives on the stack.
    shader.Release();
    EXPECT_EQ(reports.LastError(), "Shader released too many times");
    EXPECT_EQ(shader.RefCount(), -1);
}

// A new shader goes to the head of the list, so b leads until AddRef() moves a in front of it. The
// null check at the end holds only while no other shader is alive, so tests must destroy theirs.
TEST(ShaderList, AddRefMovesToTheFrontAndDeleteUnlinks) {
    auto a = std::make_unique<Shader>();
    auto b = std::make_unique<Shader>();
    EXPECT_EQ(Shader::First(), b.get());
    a->AddRef();
    EXPECT_EQ(Shader::First(), a.get());
    EXPECT_EQ(a->Next(), b.get());
    a.reset();
    EXPECT_EQ(Shader::First(), b.get());
    EXPECT_EQ(b->Next(), nullptr);
}

TEST(ShaderTemplate, DeletingATemplateDeletesItsDerivedShaders) {
    auto base = std::make_unique<Shader>();
    base->flags = kShaderCallsFog | kShaderValid;
    // A plain new is right here: AddDerived() hands the shader to the template, which deletes it.
    // A smart pointer would delete it a second time.
    Shader* derived = new Shader();
    derived->baseShader = base.get();
    base->AddDerived(derived);
    base.reset();
    EXPECT_EQ(Shader::First(), nullptr) << "the derived shader must go with its template";
}

} // namespace
} // namespace orbix
