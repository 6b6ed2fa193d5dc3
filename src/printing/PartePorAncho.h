#pragma once
// Long texts on the canvas: cut into lines that fit the page.
#include <string>
#include <vector>

class Lienzo;

// `texto` cut into lines no wider than `ancho` as the canvas measures them,
// at blanks where there are some (a word wider than the line is cut).
std::vector<std::string> PartePorAncho(const Lienzo& lienzo, const std::string& texto, int ancho);
