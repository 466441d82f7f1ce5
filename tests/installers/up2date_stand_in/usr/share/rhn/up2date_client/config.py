# A stand-in of up2date's client library for the tests: NetworkConfig loads and
# saves up2date's settings file of "name=value" lines. A value holding ';' is
# a list (each item ended by ';'), a whole number is a number, anything else
# is text; comment lines and "name[comment]" lines are left out.


class NetworkConfig:
    def __init__(self):
        self.path = None
        self.values = {}
        self.order = []

    def load(self, path):
        self.path = path
        for line in open(path):
            line = line.rstrip("\n")
            if line.startswith("#") or "=" not in line:
                continue
            name, text = line.split("=", 1)
            if name.endswith("[comment]"):
                continue
            if name not in self.values:
                self.order.append(name)
            self.values[name] = self.parse(text)

    @staticmethod
    def parse(text):
        if ";" in text:
            return [item for item in text.split(";") if item]
        try:
            return int(text)
        except ValueError:
            return text

    def __getitem__(self, name):
        return self.values[name]

    def set(self, name, value):
        if name not in self.values:
            self.order.append(name)
        self.values[name] = value

    def save(self):
        out = open(self.path, "w")
        for name in self.order:
            value = self.values[name]
            if isinstance(value, list):
                value = "".join(item + ";" for item in value)
            out.write("%s=%s\n" % (name, value))
        out.close()
