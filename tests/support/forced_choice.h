#pragma once

#include <gtest/gtest.h>

// Makes one choice among implementations (a pixel path, a set of codecs) the
// one taken while it lives, then the detected one again.
template <class Choice, Choice (*force)(Choice), Choice (*detected)()>
class Forced {
public:
    explicit Forced(Choice choice) { force(choice); }
    ~Forced() { force(detected()); }
    Forced(const Forced&) = delete;
    Forced& operator=(const Forced&) = delete;
};

// A fixture whose tests run once per choice, each forced while its test runs.
template <class Choice, Choice (*force)(Choice), Choice (*detected)()>
class ForcedChoiceTest : public testing::TestWithParam<Choice> {
protected:
    ForcedChoiceTest() : forced(this->GetParam()) {}

private:
    Forced<Choice, force, detected> forced;
};
