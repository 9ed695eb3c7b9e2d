// Replaced by the changer run.
