# Cross-check of the adjusted p-values of the study in
# src/qualification/datos/AnalisisAmpliado.txt by R's multcomp (its own error
# bound is printed with them: 2.2E-7 with maxpts 1E7):
#   Rscript scripts/referencias/dunnett_multcomp.R
suppressMessages(library(multcomp))
lineas <- readLines("src/qualification/datos/AnalisisAmpliado.txt")
lineas <- lineas[startsWith(lineas, "estudio ")]
col <- lapply(strsplit(lineas, " +"), function(x) as.numeric(x[-1]))
d <- data.frame(y = unlist(col), g = factor(rep(seq_along(col) - 1, lengths(col))))
set.seed(1)
m <- glht(aov(y ~ g, d), linfct = mcp(g = "Dunnett"))
print(summary(m, test = adjusted("single-step", maxpts = 1e7, abseps = 1e-8))$test$pvalues, digits = 10)
