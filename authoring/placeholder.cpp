// Empty until the module's first source lands; delete then.
