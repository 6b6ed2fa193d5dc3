# Reference values of the assumption tests, computed by R apart from the
# program (R 4.2.2 on Debian 12):
#   Rscript scripts/referencias/supuestos.R
# Shapiro-Wilk: R's shapiro.test on each "muestra" line of
# src/qualification/datos/ShapiroWilk.txt. Brown-Forsythe: the one-way
# analysis-of-variance F of |value - group median| on the groups of
# src/qualification/datos/Gear.txt (what car::leveneTest(center = median)
# computes), and its upper tail from pf.
datos <- function(archivo, clave) {
  lineas <- readLines(file.path("src/qualification/datos", archivo))
  lineas <- lineas[startsWith(lineas, paste0(clave, " "))]
  lapply(strsplit(lineas, " +"), function(x) x[-1])
}
for (m in datos("ShapiroWilk.txt", "muestra")) {
  p <- shapiro.test(as.numeric(m[-1]))
  cat("esperado", m[1], sprintf("%.15g", p$statistic), sprintf("%.15g", p$p.value), "\n")
}
g <- datos("Gear.txt", "grupo")
y <- as.numeric(unlist(g))
lote <- factor(rep(seq_along(g), lengths(g)))
z <- abs(y - ave(y, lote, FUN = median))
a <- anova(lm(z ~ lote))
cat("bf_f", sprintf("%.15g", a$`F value`[1]), "bf_p", sprintf("%.15g", a$`Pr(>F)`[1]), "gl", a$Df, "\n")
