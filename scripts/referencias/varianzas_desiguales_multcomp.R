# Reference values for ComparaConVarianzasDesiguales from R's multcomp with a
# heteroscedasticity-consistent covariance (sandwich's HC2). In a one-way
# layout HC2 gives each mean the variance s_i^2/n, so the standard errors and
# the correlation are those of the unequal-variance comparison; multcomp uses
# the residual degrees of freedom (k + 1)(n - 1) for every comparison instead
# of Satterthwaite's.
# Run: Rscript scripts/referencias/varianzas_desiguales_multcomp.R
library(multcomp)
library(sandwich)
set.seed(20082)
y <- c(100.1, 99.8, 100.4, 99.9, 100.2,
       101.5, 98.2, 100.9, 97.7, 102.3,
       100.9, 101.0, 100.8, 101.1, 100.95,
       99.0, 100.5, 98.1, 99.7, 101.2)
g <- factor(rep(c("0", "1", "2", "3"), each = 5))
fit <- aov(y ~ g)
h <- glht(fit, linfct = mcp(g = "Dunnett"), vcov = vcovHC(fit, type = "HC2"))
s <- summary(h, test = adjusted("single-step", maxpts = 5e5, abseps = 1e-7))
cat(sprintf("residual df = %d\n", fit$df.residual))
cat(sprintf("estimate %.15f  se %.15f  t %.12f  p %.8f\n", s$test$coefficients, s$test$sigma,
            s$test$tstat, s$test$pvalues), sep = "")
ci <- confint(h, level = 0.95, calpha = adjusted_calpha(maxpts = 5e5, abseps = 1e-7))
cat(sprintf("critical value %.8f\n", attr(ci$confint, "calpha")))
