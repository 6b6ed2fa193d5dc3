#pragma once
// The main window's commands that show the evaluation of the open study.
class Principal;
class VentanaResultados;
class VentanaInforme;

// Intervalo de Confianza (and the study grid's t de Dunnett): checks the
// study, computes, and opens a new results window; nothing is made when the
// check or the computation fails. Returns the new window or nullptr.
VentanaResultados* AbreIntervaloConfianza(Principal& principal);

// Informe: checks the study, opens a new report window with the study's
// listing, computes, and appends the results; when the computation fails the
// listing stays. Returns the new window or nullptr.
VentanaInforme* AbreInforme(Principal& principal);
