using System;
using System.Collections.Generic;

namespace UprightPeer
{
    // A graph beyond the save record: every primitive type, every kind of array, lists of values and
    // strings, boxed values, shared objects and shared strings.
    [Serializable]
    public class Specimen
    {
        public bool Flag;
        public byte Byte;
        public sbyte SByte;
        public char Letter;
        public short Short;
        public ushort UShort;
        public int Int;
        public uint UInt;
        public long Long;
        public ulong ULong;
        public float Single;
        public double Double;
        public decimal Money;
        public TimeSpan Span;
        public DateTime When;
        public string Text;
        public string SameText;
        public object Boxed;
        public object Nothing;
        public Leaf First;
        public Leaf Again;
        public object[] Objects;
        public string[] Strings;
        public int[] Ints;
        public double[] Doubles;
        public int[][] Jagged;
        public Leaf[] Leaves;
        public Leaf[][] LeafRows;
        public object[] ManyNulls;
        public List<int> IntList;
        public List<string> StringList;
    }

    [Serializable]
    public class Leaf
    {
        public int Number;
        public string Name;
        public Leaf Next;
    }
}
