#pragma once
// A line with its first `de` put as `a`: how a test makes a line the program
// would not write out of one it wrote. The test fails when `de` is not there.
#include <gtest/gtest.h>

#include <string>

inline std::string TextoCambiado(std::string texto, const std::string& de, const std::string& a) {
    const auto p = texto.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    return p == std::string::npos ? texto : texto.replace(p, de.size(), a);
}
