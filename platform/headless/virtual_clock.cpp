// Headless runs use the runtime's fixed frame length as their clock; nothing to read here.
