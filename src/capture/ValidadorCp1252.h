#pragma once
#include <QValidator>

// Refuses text that a study file cannot hold (typed or pasted): characters
// outside its code page and control characters (tab, line breaks...).
class ValidadorCp1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override;
};
