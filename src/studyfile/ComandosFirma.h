#pragma once
// Signing the open study (Archivo > Firmar estudio...) and its signatures in
// the status line.
#include <string>

class Auditoria;
class Principal;

// Signs the study of the current window, saved and unmodified, as it is on
// disk: checks that the file is the one the window shows and that its audit
// trail matches it, then asks the signer in the dialog "Firmar estudio".
// Every refused password and the signature itself are events of the trail.
void FirmaEstudioAbierto(Principal& principal);

// Puts in the status line the signatures of the open study as its trail and
// its file on disk give them (nothing without a saved study).
void MuestraFirmas(Principal& principal);

// The status line of the signatures of the study saved at `ruta`, from its
// file and its trail on disk (what `auditoria` already knows of the trail
// when nothing changed it since); empty when either cannot be read.
std::string LineaFirmasDeArchivo(const std::string& ruta, const Auditoria* auditoria);
